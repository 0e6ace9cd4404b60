/*
 * Loads the key and IV texts of a cipher from a JSON asset and refuses those the cipher could not
 * use. KeyResource::Read fetches the text, parses it and picks out the two fields; AESKey::Load
 * and DESKey::Load add the length rules of their cipher. The single-value accessors go through
 * Load, so a bad IV also fails a request for the key alone. Errors pass up unchanged as
 * CryptoError, and nothing is logged or cached here.
 */
#include "framework/crypto/KeyResource.h"

#include <optional>

#include "engine/core/JsonAccess.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"

namespace bc {

namespace {

// Through Resources, so a key resource is found, checked and read like any
// other packaged data asset (and a name that would leave the assets directory
// is refused there).
CryptoResult<std::string> ReadAssetText(std::string_view resourceName) {
    // Tested first so that a program started without an assets directory gets its own message
    // instead of one about a missing file.
    if (Paths::assetsDirectory().empty()) {
        return CryptoError{"[KeyResource] \"" + std::string(resourceName) +
                           "\" cannot be loaded: no packaged resources are set up"};
    }
    std::optional<std::string> text = Resources::LoadText(resourceName);
    if (!text) {
        // Resources has logged why when the file exists but cannot be read.
        return CryptoError{"[KeyResource] the key resource \"" + std::string(resourceName) +
                           "\" is missing or unreadable"};
    }
    return std::move(*text);
}

// Takes one text member of the object. A member that yields no text is an error naming the field,
// while an empty text passes here and is caught by the length checks in Load.
CryptoResult<std::string> Field(const JToken& object, std::string_view resourceName, const char* field) {
    std::optional<std::string> text = json_access::String(json_access::Member(object, field));
    if (!text) {
        return CryptoError{"[KeyResource] the key resource \"" + std::string(resourceName) + "\" has no text \"" +
                           field + "\""};
    }
    return std::move(*text);
}

bool IsAscii(std::string_view text) {
    for (char c : text) {
        // Plain char may be signed, in which case bytes from 0x80 up would be negative and pass
        // the comparison; the cast makes them 128 to 255.
        if (static_cast<unsigned char>(c) > 0x7F) return false;
    }
    return true;
}

// Takes the length rather than the text, so the secret cannot end up in the message.
CryptoError LengthError(std::string_view kind, std::string_view resourceName, const char* field,
                        std::string_view wanted, std::size_t got) {
    return CryptoError{"[" + std::string(kind) + "] the " + field + " of the key resource \"" +
                       std::string(resourceName) + "\" must be " + std::string(wanted) + ", it has " +
                       std::to_string(got) + " bytes"};
}

} // namespace

CryptoResult<KeyMaterial> KeyResource::Read(std::string_view resourceName) {
    auto text = ReadAssetText(resourceName);
    if (!text) return CryptoError{text.error()};
    std::string parseError;
    JTokenPtr doc = json_access::Parse(text.value(), parseError);
    if (doc == nullptr || !json_access::IsObject(*doc)) {
        // The parser's message may quote the text around the fault, which
        // would be the key itself; only say where the problem is.
        return CryptoError{"[KeyResource] the key resource \"" + std::string(resourceName) +
                           "\" is not a JSON object"};
    }
    // Stops at the first field that fails: if both are missing, only "key" is reported.
    auto key = Field(*doc, resourceName, "key");
    if (!key) return CryptoError{key.error()};
    auto iv = Field(*doc, resourceName, "iv");
    if (!iv) return CryptoError{iv.error()};
    return KeyMaterial{std::move(key).value(), std::move(iv).value()};
}

CryptoResult<KeyMaterial> AESKey::Load(std::string_view keyName) {
    auto material = KeyResource::Read(keyName);
    if (!material) return material;
    const std::size_t keyLength = material.value().key.size();
    // The three lengths select AES-128, AES-192 or AES-256. They count bytes, not characters: 16
    // characters of which one is "é" make 17 bytes in UTF-8 and are refused.
    if (keyLength != 16 && keyLength != 24 && keyLength != 32) {
        return LengthError("AESKey", keyName, "key", "16, 24 or 32 UTF-8 bytes", keyLength);
    }
    if (material.value().iv.size() != 16) {
        return LengthError("AESKey", keyName, "iv", "16 UTF-8 bytes", material.value().iv.size());
    }
    return material;
}

CryptoResult<std::string> AESKey::Key(std::string_view keyName) {
    auto material = Load(keyName);
    if (!material) return CryptoError{material.error()};
    // Moving from the temporary result takes the string out of it instead of copying it.
    return std::move(material).value().key;
}

CryptoResult<std::string> AESKey::IV(std::string_view keyName) {
    auto material = Load(keyName);
    if (!material) return CryptoError{material.error()};
    return std::move(material).value().iv;
}

CryptoResult<KeyMaterial> DESKey::Load(std::string_view keyName) {
    auto material = KeyResource::Read(keyName);
    if (!material) return material;
    const KeyMaterial& m = material.value();
    // The size alone would let multi-byte characters through: six ASCII letters and one "é" are 8
    // bytes but 7 characters, and IsAscii refuses them.
    if (m.key.size() != 8 || !IsAscii(m.key)) return LengthError("DESKey", keyName, "key", "8 ASCII characters", m.key.size());
    if (m.iv.size() != 8 || !IsAscii(m.iv)) return LengthError("DESKey", keyName, "iv", "8 ASCII characters", m.iv.size());
    return material;
}

CryptoResult<std::string> DESKey::Key(std::string_view keyName) {
    auto material = Load(keyName);
    if (!material) return CryptoError{material.error()};
    return std::move(material).value().key;
}

CryptoResult<std::string> DESKey::IV(std::string_view keyName) {
    auto material = Load(keyName);
    if (!material) return CryptoError{material.error()};
    return std::move(material).value().iv;
}

} // namespace bc
