#pragma once
// A self-signed certificate made in memory for the TLS tests, so no key
// material is kept in the repository.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <string>

namespace bc::test {

class TestCertificate {
public:
    // subjectAltName in OpenSSL's notation: "IP:127.0.0.1", "DNS:example.invalid".
    explicit TestCertificate(const std::string& subjectAltName) {
        key_.reset(EVP_EC_gen("P-256"));
        cert_.reset(X509_new());
        X509* x = cert_.get();
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
        X509_set_pubkey(x, key_.get());
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("bc test"), -1, -1, 0);
        X509_set_issuer_name(x, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, x, x, nullptr, nullptr, 0);
        // Its own authority, so a client can be told to trust exactly this certificate.
        AddExtension(context, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(context, NID_subject_alt_name, subjectAltName);
        X509_sign(x, key_.get(), EVP_sha256());
    }

    [[nodiscard]] X509* certificate() const { return cert_.get(); }
    [[nodiscard]] EVP_PKEY* key() const { return key_.get(); }

    // Writes the certificate as a PEM bundle (to trust it as an authority).
    void WritePem(const std::filesystem::path& file) const {
        std::FILE* out = std::fopen(file.c_str(), "w");
        if (out == nullptr) return;
        PEM_write_X509(out, cert_.get());
        std::fclose(out);
    }

private:
    void AddExtension(X509V3_CTX& context, int nid, const std::string& value) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        if (ext == nullptr) return;
        X509_add_ext(cert_.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }

    struct FreeKey {
        void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    };
    struct FreeCert {
        void operator()(X509* c) const { X509_free(c); }
    };
    std::unique_ptr<EVP_PKEY, FreeKey> key_;
    std::unique_ptr<X509, FreeCert> cert_;
};

} // namespace bc::test
