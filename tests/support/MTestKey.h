#pragma once

// A pair of keys made for tests, which protects nothing.

inline constexpr const char* MTestPrivateKey =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIIEvgIBADANBgkqhkiG9w0BAQEFAASCBKgwggSkAgEAAoIBAQDOmE28Aqt9ulox\n"
    "30rQT/pJHUX5ybUZ1rFNkAJwJoCZuzZfClxs+dUGHGP4KhvT+8OC0KO9hFlxSpZF\n"
    "85sloKz/MGYhparF2ua+QlpCyVg7QLjc7gDya0Umua2Hz6/hpgZp1dJf0xGrg88R\n"
    "mnjY+Wt/blaZCaK5rJJfOaEyfPOa5YnH3M5z+6i1+LPZEYVLhjbuTJGk59T5rMQO\n"
    "1fV79//e7SbW7mb2vW2YkFcrHHyDWYKfXDlM87ecbFFC+46QSaRRlTk0TeeYjh3Z\n"
    "PVaAr1byca+hEd4CoTjLmzdr7rAeqEKC+I6J/7gHm80Qsiw4kNKjx+RzkxNDhrm1\n"
    "Ifh4g6MrAgMBAAECggEAN1u2UK/CdiEuM/jqWiFkJp1Sd9llzrOptOfmz1hx0z/I\n"
    "FPV4yLa1LzsCSqg15rqqq+3uQkUplmLvG3VoWE/Sq1qzs0ZqGTRL6iVrfEPpgY8Z\n"
    "OhIIbOzzjanpZt/u+B79zvQ9t/Gd5YCfRs9GnJVRCcduKvnbAbfNTPjrSdUTjaiC\n"
    "xOnYpFQaMHplCHpePxh5ZibIdF5a3Z52cAmukiz/MJPfWyrRRp257W1n+bogwVwv\n"
    "+F0W4lwiDxYdCix5wgIwkmrXVnDesb3jlRPdeaOiJ6DHS9vHPzsCt8tt7Af13CSk\n"
    "yLa8qDTALTzUHoBqDhTaF8hWlV5qdelxD7N/EmhgWQKBgQDvyvRoJld4NAmLjMtS\n"
    "aNW2vm98L3FLUakKAuSQt8EBEd7l/w6lOzj3aRz/JDsWFTTYWjkFr1kLdC/Krl8h\n"
    "CZmeHwHs1AXgyMgZoTfMNb/fAR695mVsdJRVU1bQcbcx129qxKKrVAwMX8pxLc4r\n"
    "sGDREsii29g8yR9XZyS3vqMAtQKBgQDcjvBWHpLR3/eAxa++6aWpiPIU35780iss\n"
    "X2nXO6vYZRJWBi9fv8JwOIcThihI43r9YmilfZOcWggStlnd5iS9ZudMiEeaFO+7\n"
    "uWDNsWLl8U92FgCOQiPknBUlMiOF+UgxtlMgfxjaUbE9KohUOvD74ur1aeH/A5xy\n"
    "isyu3MjgXwKBgQDMXC5xeIPBOLAN018Qi7HffWrr7k7ivuSOWKrMvx3ouH87imTD\n"
    "4rYI/PcuZoVIq6gO3s2MD8WWol18oaEHOfRGsuxkFsovqU4HscMo8YHlH0JA21MC\n"
    "3FPyaAUrvk4/VvhoiM6NryJZhWW1kTENQNMyO4zsZuph25IvXgMH6ZtnpQKBgA4x\n"
    "/PHuAdEUMx/MmWUWMJ1avQnu4pKvDCxM78j0hDjnOGjk+QOWmfMTEE6HYexfB7lr\n"
    "LgUIsglsGfzqU5peh5rRFq3sT39xPYS9h6d1dUILZ+vXuq1tQFYkXZAJTBQBWU4p\n"
    "x+vdgkH65Adlx2R0brInhqvI5sy89MLCgC3488zNAoGBALR+V9mHrIHhw97t7+H7\n"
    "uqglDM1hwhIk673Qr0O82CKbhyBuZUBBveP5H4Ff+/NkgXlGA+j9z0hkFJh4wv0e\n"
    "RJK8N5JoA5zTfuczhnPLgkhBzvlDCS20Ga7syBSBrtw0ADM+HflrMrPqjdBgwgAG\n"
    "W4M81DYMxXQt0x9xb43sd5bd\n"
    "-----END PRIVATE KEY-----\n";

/// As `updatekey` has it.
inline constexpr const char* MTestPublicKey =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAzphNvAKrfbpaMd9K0E/6SR1F+cm1GdaxTZAC"
    "cCaAmbs2XwpcbPnVBhxj+Cob0/vDgtCjvYRZcUqWRfObJaCs/zBmIaWqxdrmvkJaQslYO0C43O4A8mtF"
    "Jrmth8+v4aYGadXSX9MRq4PPEZp42Plrf25WmQmiuaySXzmhMnzzmuWJx9zOc/uotfiz2RGFS4Y27kyR"
    "pOfU+azEDtX1e/f/3u0m1u5m9r1tmJBXKxx8g1mCn1w5TPO3nGxRQvuOkEmkUZU5NE3nmI4d2T1WgK9W"
    "8nGvoRHeAqE4y5s3a+6wHqhCgviOif+4B5vNELIsOJDSo8fkc5MTQ4a5tSH4eIOjKwIDAQAB";
