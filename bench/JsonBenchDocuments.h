#pragma once
// The three documents the JSON benchmarks read and write, generated deterministically so every run
// (and every library in the comparison) sees the same bytes:
//   Config()       a ~300 B client configuration object
//   TextTable()    a ~20 KB localisation table: one object of 155 strings
//   Mixed()        a ~1 MB document of records: objects, arrays, integers, fractions, strings

#include <cstdint>
#include <string>

namespace bc::bench {

// A small linear congruential generator: reproducible everywhere, unlike std distributions.
class DocumentRandom {
public:
    explicit DocumentRandom(std::uint64_t seed) : state_(seed) {}
    std::uint32_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    std::uint32_t Below(std::uint32_t bound) { return Next() % bound; }

private:
    std::uint64_t state_;
};

inline std::string Config() {
    return R"({"version":"1.4.2","channel":"googleplay","debug":false,"serverUrl":"https://api.example.com/v2/",)"
           R"("cdnUrl":"https://cdn.example.com/patch/","timeoutSeconds":30,"retryCount":3,"musicVolume":0.8,)"
           R"("features":{"ads":true,"iap":true,"share":false,"daily":true},"languages":["en","de","zh","ja"],)"
           R"("build":20231214})";
}

inline std::string TextTable() {
    static constexpr const char* WORDS[] = {
        "burger", "order", "customer", "coins",  "level", "kitchen", "fries", "cola", "serve", "quickly",
        "the",    "your",  "before",   "leaves", "Küche", "Kunde",   "grill", "tip",  "combo", "shift"};
    DocumentRandom random(155);
    std::string text = "{";
    for (int i = 0; i < 155; ++i) {
        if (i > 0) text += ",";
        text += "\"ui.screen" + std::to_string(i % 9) + ".label" + std::to_string(i) + "\":\"";
        std::string value;
        while (value.size() < 100) {
            if (!value.empty()) value += ' ';
            value += WORDS[random.Below(20)];
        }
        if (i % 7 == 0) value += "\\n";           // a line break, as tables carry them
        if (i % 11 == 0) value += " \\\"{0}\\\""; // a quoted placeholder
        text += value + "\"";
    }
    text += "}";
    return text;
}

inline std::string Mixed() {
    DocumentRandom random(2024);
    std::string text = "{\"generated\":\"bench\",\"records\":[";
    for (int i = 0; text.size() < 1'000'000; ++i) {
        if (i > 0) text += ",";
        text += "{\"id\":" + std::to_string(i) + ",\"name\":\"customer " +
                std::to_string(random.Below(100000)) + "\",\"level\":" + std::to_string(random.Below(60)) +
                ",\"score\":" + std::to_string(random.Below(1000000)) + "." +
                std::to_string(random.Below(100)) +
                ",\"big\":" + std::to_string(4000000000ULL + random.Below(1000000)) +
                ",\"vip\":" + (random.Below(2) ? "true" : "false") + ",\"note\":null,\"tags\":[";
        const std::uint32_t tags = random.Below(5);
        for (std::uint32_t t = 0; t < tags; ++t)
            text += (t ? ",\"tag" : "\"tag") + std::to_string(random.Below(50)) + "\"";
        text += "],\"position\":{\"x\":" + std::to_string(random.Below(2000)) + ".5,\"y\":-" +
                std::to_string(random.Below(2000)) + ".25},\"history\":[";
        const std::uint32_t entries = random.Below(8);
        for (std::uint32_t h = 0; h < entries; ++h)
            text += (h ? "," : "") + std::to_string(random.Below(1000));
        text += "]}";
    }
    text += "]}";
    return text;
}

} // namespace bc::bench
