#include "foundation/files/MFile.h"
#include "streams/ciphers/MRSAKey.h"
#include "streams/hashes/MSHA256Stream.h"
#include "tests/builder/BuilderFixture.h"
#include "tests/support/MTestPayload.h"

#include <cstdlib>

namespace {

/// Keys made by openssl, which also tests what we sign.
class SignPosixTest : public BuilderFixture {
protected:
    /// Runs openssl in the scratch directory.
    [[nodiscard]] bool OpenSSL(const std::string& arguments) const {
        const std::string line =
            "cd '" + Text(scratch.GetPath()) + "' && openssl " + arguments + " >log 2>&1";
        return std::system(line.c_str()) == 0;
    }
    [[nodiscard]] bool VerifyByOpenSSL(const std::string& file) const {
        std::string arguments = "dgst -sha256 -verify public.pem -signature ";
        arguments += file + ".sig ";
        return OpenSSL(arguments + file);
    }
    static std::vector<uint8_t> Digest(const std::string& content) {
        MSHA256Stream hash;
        hash.Write(content.data(), static_cast<int32_t>(content.size()));
        hash.Finish();
        return {hash.GetDigest().begin(), hash.GetDigest().end()};
    }
};

}  // namespace

TEST_F(SignPosixTest, SignaturesAreThoseOfOpenSSL) {
    if (!OpenSSL("version")) GTEST_SKIP() << "there is no openssl";
    const std::pair<const char*, const char*> keys[] = {
        {"genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out key.pem",
         "pkey -in key.pem -pubout -out public.pem"},
        {"genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:3070 -out key.pem",
         "pkey -in key.pem -pubout -out public.pem"},
        {"genrsa -traditional -out key.pem 2056", "rsa -in key.pem -RSAPublicKey_out -out public.pem"}};
    scratch.WriteFile("empty", "");
    scratch.WriteFile("large", MTestNoise(3'000'000));
    for (const auto& [make, publish] : keys) {
        ASSERT_TRUE(OpenSSL(make) && OpenSSL(publish)) << scratch.ReadFile("log");
        ASSERT_EQ(Run({"sign", "--key", "@key.pem", "@empty", "@large"}), 0) << JoinComplaints();
        const MRSAKey key = MRSAKey::ReadPublic(scratch.ReadFile("public.pem"));
        for (const std::string name : {"empty", "large"}) {
            EXPECT_TRUE(OpenSSL("dgst -sha256 -sign key.pem -out expected " + name)) << make;
            const std::string signature = scratch.ReadFile(Name(name + ".sig"));
            EXPECT_TRUE(signature == scratch.ReadFile("expected")) << make << name;
            std::vector<uint8_t> bytes(signature.begin(), signature.end());
            const std::vector<uint8_t> digest = Digest(scratch.ReadFile(Name(name)));
            EXPECT_TRUE(key.IsSignature(bytes, digest)) << make;
            EXPECT_FALSE(key.IsSignature(bytes, Digest("other"))) << make;
            for (const size_t place : {size_t(0), bytes.size() / 2, bytes.size() - 1}) {
                bytes[place] ^= 1;
                EXPECT_FALSE(key.IsSignature(bytes, digest)) << make << place;
                bytes[place] ^= 1;
            }
            bytes.push_back(0);
            EXPECT_FALSE(key.IsSignature(bytes, digest));
            EXPECT_FALSE(key.IsSignature(std::vector<uint8_t>(bytes.size() - 1, 0xff), digest));
        }
    }
}

TEST_F(SignPosixTest, OtherKeysAreRefused) {
    if (!OpenSSL("version")) GTEST_SKIP() << "there is no openssl";
    scratch.WriteFile("file", "content");
    const std::pair<const char*, const char*> keys[] = {
        {"genrsa -out key.pem 1024", "no private RSA key of 2048 to 8192 bits"},
        {"ecparam -name prime256v1 -genkey -noout -out key.pem", "no private RSA key"},
        {"genrsa -aes128 -passout pass:x -out key.pem 2048", "The key is encrypted."}};
    for (const auto& [make, reason] : keys) {
        ASSERT_TRUE(OpenSSL(make)) << scratch.ReadFile("log");
        EXPECT_EQ(Run({"sign", "--key", "@key.pem", "@file"}), MBuilderExitFailed) << make;
        EXPECT_THAT(JoinComplaints(), HasSubstr(reason));
    }
    ASSERT_TRUE(OpenSSL("genrsa -out key.pem 2048"));
    const std::string good = scratch.ReadFile("key.pem");
    for (const std::string& text : {std::string(), good.substr(0, good.size() / 2),
                                    std::string("-----BEGIN PRIVATE KEY-----\n"
                                                "MAA=\n-----END PRIVATE KEY-----\n")}) {
        scratch.WriteFile("key.pem", text);
        EXPECT_EQ(Run({"sign", "--key", "@key.pem", "@file"}), MBuilderExitFailed) << text;
    }
    EXPECT_FALSE(MFile::Exists(scratch.Join("file.sig")));
}

TEST_F(SignPosixTest, AServersTreeIsSignedAsAWhole) {
    if (!OpenSSL("genpkey -algorithm RSA -out key.pem") ||
        !OpenSSL("pkey -in key.pem -pubout -out public.pem"))
        GTEST_SKIP() << "there is no openssl";
    MTestPayload payload(0);
    const auto add = [&](const char* name, const char* time) {
        scratch.WriteFile(
            name, payload.Finish(std::string("<update><updateinformation name=\"N\" package=\"1\" time=\"") +
                                 time + "\"/></update>"));
    };
    add("updates/a.dat", "2026-01-01 10:00:00");
    add("updates/b.dat", "2026-01-02 10:00:00");
    const std::vector<std::string> words = {"update-server", "@updates", "--output", "@www"};
    std::vector<std::string> signing = words;
    signing.insert(signing.end(), {"--key", "@key.pem"});
    ASSERT_EQ(Run(signing), 0) << JoinComplaints();
    for (const std::string file : {"www/index.xml", "www/updates/a.dat", "www/updates/b.dat"})
        EXPECT_TRUE(VerifyByOpenSSL(file)) << file;
    EXPECT_THAT(output.told, Not(HasSubstr("no longer offered")));
    const std::string before = scratch.ListTree();
    add("updates/b.dat", "2026-01-03 10:00:00");
    ASSERT_EQ(Run(signing), 0);
    EXPECT_EQ(scratch.ListTree(), before);
    EXPECT_TRUE(VerifyByOpenSSL("www/updates/b.dat"));
    // One that would no longer fit goes.
    ASSERT_EQ(Run(words), 0);
    EXPECT_FALSE(MFile::Exists(scratch.Join("www/index.xml.sig")));
    EXPECT_FALSE(MFile::Exists(scratch.Join("www/updates/a.dat.sig")));
}
