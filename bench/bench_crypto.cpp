// Cost of the encrypted preference store and of the ciphers under it, on
// short values as the game stores them (a coin count, a language code, a
// device id). The store is the in-memory one (no file is opened), so the
// figures are MD5 + AES + Base64 + the map lookup, not SQLite.
//
//   cmake --build build/default --target bench_crypto && build/default/bench/bench_crypto

#include "engine/core/World.h"
#include "framework/crypto/AESUtil.h"
#include "framework/crypto/DESUtil.h"
#include "framework/crypto/KeyResource.h"
#include "framework/crypto/MD5Util.h"
#include "framework/crypto/PlayerPrefsAES.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// The shipped key resources; one world for the whole program.
bc::World& SharedWorld() {
    static bc::World world(bc::WorldOptions{BC_BENCH_ASSETS_DIR});
    return world;
}

constexpr std::string_view SHORT_VALUE = "numberOfWorldUnlocked=2";

void PrefsSetInt(benchmark::State& state) {
    (void)SharedWorld();
    int value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bc::PlayerPrefsAES::SetInt("coins", ++value));
}
BENCHMARK(PrefsSetInt);

void PrefsGetInt(benchmark::State& state) {
    (void)SharedWorld();
    bc::PlayerPrefsAES::SetInt("coins", 123456);
    for (auto _ : state)
        benchmark::DoNotOptimize(bc::PlayerPrefsAES::GetInt("coins", 0));
}
BENCHMARK(PrefsGetInt);

void PrefsGetString(benchmark::State& state) {
    (void)SharedWorld();
    bc::PlayerPrefsAES::SetString("deviceId", "3f2a9c1e-77b0-4e61-a0d2-5c9b8e4f1a2d");
    for (auto _ : state)
        benchmark::DoNotOptimize(bc::PlayerPrefsAES::GetString("deviceId"));
}
BENCHMARK(PrefsGetString);

void PrefsGetAbsent(benchmark::State& state) {
    (void)SharedWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(bc::PlayerPrefsAES::GetBool("never-set", false));
}
BENCHMARK(PrefsGetAbsent);

void AesEncryptDecrypt(benchmark::State& state) {
    const bc::KeyMaterial key =
        bc::AESKey::Load(bc::AESKey::DEFAULT_NAME).value_or({"0123456789abcdef", "0123456789abcdef"});
    for (auto _ : state) {
        auto cipher = bc::AESUtil::Encrypt(SHORT_VALUE, key.key, key.iv);
        auto plain = bc::AESUtil::Decrypt(cipher.value(), key.key, key.iv);
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK(AesEncryptDecrypt)->Setup([](const benchmark::State&) { (void)SharedWorld(); });

void DesEncryptDecrypt(benchmark::State& state) {
    const bc::KeyMaterial key = bc::DESKey::Load(bc::DESKey::DEFAULT_NAME).value_or({"01234567", "01234567"});
    for (auto _ : state) {
        auto cipher = bc::DESUtil::Encrypt(SHORT_VALUE, key.key, key.iv);
        auto plain = bc::DESUtil::Decrypt(std::string_view(cipher.value()), key.key, key.iv);
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK(DesEncryptDecrypt)->Setup([](const benchmark::State&) { (void)SharedWorld(); });

void Md5OfKey(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(bc::MD5Util::GetMD5(std::string_view("numberOfWorldUnlocked")));
}
BENCHMARK(Md5OfKey);

// The default forms read the key resource on every call: what caching the
// key in PlayerPrefsAES saves.
void AesDefaultEncrypt(benchmark::State& state) {
    (void)SharedWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(bc::AESUtil::DefaultEncrypt(SHORT_VALUE));
}
BENCHMARK(AesDefaultEncrypt);

} // namespace

BENCHMARK_MAIN();
