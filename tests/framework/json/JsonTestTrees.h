#pragma once
// Helpers shared by the JSON tests: deep comparison of trees (collections compare by identity in
// the model itself) and reading a file into text.

#include "framework/json/Json.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bc::test {

/// Same kinds, classes, member names in order and values. Numbers of the Float and Double
/// classes compare within `tolerance` relative to their size when it is above zero, and then
/// count as one class, since writing keeps 7 or 15 digits and a double whose digits fit a float
/// reads back as a float.
inline bool SameTree(const JToken& a, const JToken& b, double tolerance = 0) {
    if (a.Type() != b.Type()) return false;
    switch (a.Type()) {
    case JType::Number: {
        const auto isReal = [](const JToken& t) {
            return dynamic_cast<const JFloat*>(&t) != nullptr || dynamic_cast<const JDouble*>(&t) != nullptr;
        };
        if (tolerance == 0 || !isReal(a) || !isReal(b)) return a.Equals(b);
        const double x = a.AsDouble();
        const double y = b.AsDouble();
        return x == y || std::fabs(x - y) <= tolerance * std::fmax(std::fabs(x), std::fabs(y));
    }
    case JType::Object: {
        const auto x = static_cast<const JObject&>(a).Members();
        const auto y = static_cast<const JObject&>(b).Members();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x[i].name != y[i].name || !SameTree(*x[i].value, *y[i].value, tolerance)) return false;
        }
        return true;
    }
    case JType::Array: {
        const auto x = static_cast<const JArray&>(a).Items();
        const auto y = static_cast<const JArray&>(b).Items();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (!SameTree(*x[i], *y[i], tolerance)) return false;
        }
        return true;
    }
    default:
        return a.Equals(b);
    }
}

inline std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The message of the JsonException `action` raises, or "<no exception>".
template <class Exception = JsonException, class F> std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }
    return "<no exception>";
}

/// How reading `text` ends, message and offset included: "accepted", or the error. The token
/// stream and the tree builder walk the text separately, so the tests hold the two side by side.
template <class F> std::string OutcomeOf(F&& action) {
    try {
        action();
    } catch (const JsonException& e) {
        return std::string(e.what()) + " at " + std::to_string(e.Offset());
    }
    return "accepted";
}
inline std::string TokenStreamOutcome(std::string_view text) {
    return OutcomeOf([&] {
        JsonReader reader(text);
        while (reader.Read()) {
        }
    });
}
inline std::string ParseOutcome(std::string_view text) {
    return OutcomeOf([&] { (void)JToken::Parse(text); });
}

} // namespace bc::test
