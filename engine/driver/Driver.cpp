#include "engine/driver/Driver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace bc {

Driver::Driver(World& world, std::ostream& out, std::ostream& err) : world_(world), out_(out), err_(err) {
    InstallCoreCommands();
    InstallEngineCommands(*this);
}

void Driver::AddCommand(std::string name, std::size_t minArgs, std::size_t maxArgs, Command command) {
    commands_[std::move(name)] = Entry{minArgs, maxArgs, std::move(command)};
}

Driver::Args Driver::Split(std::string_view line) {
    Args words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                word += line[i++];
            }
            if (i >= line.size()) throw ScriptError("unterminated quoted text");
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

int Driver::Run(std::istream& script, const std::string& scriptName) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        try {
            const Args words = Split(line);
            if (words.empty()) continue;
            Execute(words);
        } catch (const ScriptError& e) {
            err_ << scriptName << ":" << number << ": script error: " << e.what() << "\n";
            return 2;
        } catch (const ExpectationFailed& e) {
            err_ << scriptName << ":" << number << ": expectation failed: " << e.what() << "\n";
            if (!e.near.empty()) err_ << DescribeAround(e.near);
            return 1;
        }
        if (world_.quitRequested()) break;
    }
    return 0;
}

void Driver::Execute(const Args& words) {
    auto it = commands_.find(words.front());
    if (it == commands_.end()) throw ScriptError("unknown command '" + words.front() + "'");
    const std::size_t given = words.size() - 1;
    if (given < it->second.minArgs || given > it->second.maxArgs) {
        std::string expected = std::to_string(it->second.minArgs);
        if (it->second.maxArgs != it->second.minArgs) expected += " to " + std::to_string(it->second.maxArgs);
        throw ScriptError("'" + words.front() + "' takes " + expected + " argument(s), given " +
                          std::to_string(given));
    }
    it->second.run(*this, Args(words.begin() + 1, words.end()));
    out_.flush();
}

bool Driver::ParseBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    throw ScriptError("expected true or false, found '" + text + "'");
}

double Driver::ParseNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        throw ScriptError("expected a number, found '" + text + "'");
    return value;
}

GameObject* Driver::FindObject(const std::string& path) {
    if (!path.empty() && path.front() == '/') return world_.FindAny(path);
    if (GameObject* active = world_.Find(path)) return active;
    // An inactive object by name or path suffix.
    GameObject* found = nullptr;
    const std::string suffix = "/" + path;
    world_.ForEachObject([&](GameObject& o) {
        if (found != nullptr) return;
        const std::string full = o.GetPath();
        if (full.size() >= suffix.size() &&
            full.compare(full.size() - suffix.size(), suffix.size(), suffix) == 0)
            found = &o;
    });
    return found;
}

GameObject& Driver::Object(const std::string& path) {
    GameObject* o = FindObject(path);
    if (o == nullptr) throw ScriptError("no object at '" + path + "'");
    return *o;
}

void Driver::StepFrames(long frames) {
    for (long i = 0; i < frames && !world_.quitRequested(); ++i)
        world_.Step();
}

bool Driver::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
    const auto limit = static_cast<long>(std::ceil(maxSeconds / world_.options().fixedStep - 1e-9));
    for (long i = 0; i <= limit; ++i) {
        if (condition()) return true;
        if (i == limit || world_.quitRequested()) break;
        world_.Step();
    }
    return false;
}

namespace {

std::string Describe(GameObject& o, const std::function<std::string(GameObject&)>& extra) {
    std::string line = o.GetPath() + "  self=" + (o.activeSelf() ? "on" : "off") +
                       " hierarchy=" + (o.activeInHierarchy() ? "on" : "off");
    if (extra) line += extra(o);
    return line;
}

} // namespace

std::string Driver::DescribeAround(const std::string& path) {
    std::ostringstream text;
    GameObject* o = FindObject(path);
    std::string probe = path;
    // Missing: show the deepest ancestor that exists and its children.
    while (o == nullptr && probe.find('/') != std::string::npos) {
        probe = probe.substr(0, probe.rfind('/'));
        o = probe.empty() ? nullptr : FindObject(probe);
    }
    text << "objects around " << path << ":\n";
    if (o == nullptr) {
        for (Scene* s : world_.LoadedScenes())
            for (const auto& root : s->roots())
                text << "  " << Describe(*root, describer) << "\n";
        return text.str();
    }
    std::vector<GameObject*> chain;
    for (GameObject* a = o->parent(); a != nullptr; a = a->parent())
        chain.insert(chain.begin(), a);
    for (GameObject* a : chain)
        text << "  " << Describe(*a, describer) << "\n";
    text << "> " << Describe(*o, describer) << "\n";
    for (const auto& child : o->children())
        text << "    " << Describe(*child, describer) << "\n";
    return text.str();
}

void Driver::InstallCoreCommands() {
    AddCommand("seed", 1, 1, [](Driver& d, const Args& a) {
        const double n = ParseNumber(a[0]);
        if (n < 0 || n != std::floor(n))
            throw ScriptError("seed must be a whole number, found '" + a[0] + "'");
        (void)d;
        Random::InitState(static_cast<std::uint64_t>(n));
    });
    AddCommand("frames", 1, 1, [](Driver& d, const Args& a) {
        const double n = ParseNumber(a[0]);
        if (n < 0 || n != std::floor(n))
            throw ScriptError("frames takes a whole number, found '" + a[0] + "'");
        d.StepFrames(static_cast<long>(n));
    });
    AddCommand("wait", 1, 1, [](Driver& d, const Args& a) {
        const double seconds = ParseNumber(a[0]);
        if (seconds < 0) throw ScriptError("wait takes seconds >= 0");
        d.StepFrames(static_cast<long>(std::ceil(seconds / d.world().options().fixedStep - 1e-9)));
    });
    AddCommand("until", 2, 3, [](Driver& d, const Args& a) {
        if (a[1] != "active" && a[1] != "inactive")
            throw ScriptError("until PATH active|inactive [MAX_SECONDS]");
        const bool wantActive = a[1] == "active";
        const double max = a.size() > 2 ? ParseNumber(a[2]) : 30.0;
        const std::string& path = a[0];
        const bool reached = d.StepUntil(
            [&] {
                GameObject* o = d.FindObject(path);
                return (o != nullptr && o->activeInHierarchy()) == wantActive;
            },
            max);
        if (!reached) {
            std::ostringstream limit;
            limit << max;
            throw ExpectationFailed(path + " did not become " + a[1] + " within " + limit.str() + " s", path);
        }
    });
    AddCommand("active", 1, 1, [](Driver& d, const Args& a) {
        d.out() << (d.Object(a[0]).activeInHierarchy() ? "true" : "false") << "\n";
    });
    AddCommand("expect-active", 2, 2, [](Driver& d, const Args& a) {
        const bool want = ParseBool(a[1]);
        GameObject* o = d.FindObject(a[0]);
        const bool found = o != nullptr && o->activeInHierarchy();
        if (found != want)
            throw ExpectationFailed("expected " + a[0] + " active=" + a[1] + ", found " +
                                        (o == nullptr ? std::string("no such object")
                                         : found      ? "true"
                                                      : "false"),
                                    a[0]);
    });
    AddCommand("scene", 0, 0, [](Driver& d, const Args&) {
        Scene* s = d.world().activeScene();
        d.out() << (s != nullptr ? s->name() : std::string("(none)")) << "\n";
    });
    AddCommand("expect-scene", 1, 1, [](Driver& d, const Args& a) {
        Scene* s = d.world().activeScene();
        const std::string found = s != nullptr ? s->name() : std::string("(none)");
        if (SceneManager::ShortName(a[0]) != found)
            throw ExpectationFailed("expected scene " + SceneManager::ShortName(a[0]) + ", found " + found,
                                    "");
    });
    AddCommand("log", 0, 0, [](Driver& d, const Args&) {
        for (const std::string& line : Log::TakeRecent())
            d.out() << line << "\n";
    });
}

} // namespace bc
