/*
 * Checks a source tree and its README diagram against a graph of build targets and layers, and
 * prints what breaks the rules. RunLayerCheck reads the inputs and drives one Checker, whose
 * Prepare must succeed first because it fills the layer, file and ownership tables the later
 * checks read. The checks append to one shared list of violations, which is then filtered against
 * the optional list of known ones. A known entry that matches nothing is itself reported. The exit
 * status is 0 when nothing is reported, 1 for new violations or stale entries, and 2 when the
 * check could not run.
 */
#include "tools/layercheck/LayerCheck.h"

#include "tools/layercheck/IncludeScan.h"
#include "tools/layercheck/LayerGraph.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace bc::layercheck {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view USAGE = "usage: bc-layercheck [--known FILE] GRAPH SOURCE_ROOT\n";
constexpr std::string_view DIAGRAM_OPEN = "<!-- layers -->";
constexpr std::string_view DIAGRAM_CLOSE = "<!-- /layers -->";

// Returns the exit status, so that argument errors can be reported and returned in one statement.
int Usage(std::ostream& err, std::string_view problem) {
    err << "bc-layercheck: " << problem << "\n" << USAGE;
    return 2;
}

std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Only the input stream is tested: inserting an empty file sets the fail bit on the output
    // stream, and such a file must come back as an empty string rather than as a failure.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// The views point into the given text, which must outlive them. Blank lines are kept so that index
// + 1 is the line number: "a\r\n\nb\n" gives "a", "" and "b", with no extra line after the last
// newline.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    return lines;
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Folder of a path relative to the root; "" for the root itself.
std::string Parent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A folder is not under itself, and the test for '/' keeps src/corelib/x.h from counting as under
// src/core. The empty folder is the root, which holds everything.
bool IsUnder(const std::string& path, const std::string& folder) {
    return folder.empty() ||
           (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

bool IsHeader(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".hh" || extension == ".hpp" || extension == ".hxx" ||
           extension == ".inl";
}

std::string FolderList(const std::vector<std::string>& folders) {
    std::string text;
    for (const std::string& folder : folders) {
        if (!text.empty()) text += ' ';
        text += folder + '/';
    }
    return text.empty() ? "no folders" : text;
}

std::string CMakeListsOf(const std::string& folder) {
    return folder.empty() ? "CMakeLists.txt" : folder + "/CMakeLists.txt";
}

// Several violations can share a key: a file that includes the same header on two lines gives two
// messages, and one entry in the known list covers both.
struct Violation {
    std::string key; // as written in the known-violations list; empty when it cannot be listed
    std::string message;
};

// When there is a target the scope is left empty and means nothing. When there is none, an empty
// scope stands for the root.
struct Owner {
    std::optional<std::size_t> target;
    std::string scope; // for a file owned by no target: the folder it is visible under
};

// Targets and layers are referred to by their index in the graph throughout. The graph is held by
// reference and must outlive the checker. Ownership, file and visibility lookups are cached as
// they are needed, which is why some of the query methods are not const.
class Checker {
public:
    Checker(const LayerGraph& graph, fs::path root) : graph_(graph), root_(std::move(root)) {}

    // False with `error` when the tree does not match the graph (it is stale).
    bool Prepare(std::string& error) {
        AssignLayers();
        for (std::size_t t = 0; t < graph_.targets.size(); ++t) {
            const GraphTarget& target = graph_.targets[t];
            // Recorded even for a target without sources, so that its folder is still searched for
            // headers below.
            targetsOfFolder_[target.folder].push_back(t);
            for (const std::string& source : target.sources) {
                if (!IsFile(source)) {
                    error = "source " + source + " of " + target.name +
                            " is not in the source tree; is the graph older than the tree? (run cmake again)";
                    return false;
                }
                const auto [it, added] = sourceOwner_.emplace(source, t);
                // The first target to list a shared source owns it, unless that one is not a
                // library and a later one is. With an executable first and a library second, the
                // library takes over, so others can depend on the code through it.
                if (!added && !graph_.targets[it->second].IsLibrary() && target.IsLibrary()) it->second = t;
                // Kept for each target that lists the source, not just for its owner; OwnerOf uses
                // these folders to choose between libraries.
                sourceFolders_[t].insert(Parent(source));
            }
        }
        // AddFile indexes this table, so it needs its full size first. A source listed by two
        // targets goes into both lists and is checked once for each, because the two may see
        // different headers.
        files_.resize(graph_.targets.size());
        for (std::size_t t = 0; t < graph_.targets.size(); ++t)
            for (const std::string& source : graph_.targets[t].sources)
                AddFile(t, source);
        // Comes after the loops above because giving a header to its owner needs the complete
        // source tables; a half-filled table could pick the wrong target.
        for (const auto& [folder, targets] : targetsOfFolder_)
            if (!WalkHeaders(folder, graph_.targets[targets.front()].name, error)) return false;
        return true;
    }

    void CheckDependencies(std::vector<Violation>& found) const {
        for (std::size_t t = 0; t < graph_.targets.size(); ++t) {
            // A target outside the layers is not held to their order, though a layered target that
            // links it is reported below.
            if (!layer_[t]) continue;
            const GraphTarget& target = graph_.targets[t];
            for (const std::size_t d : Dependencies(t)) {
                const GraphTarget& dependency = graph_.targets[d];
                std::string why;
                // Layers are indexed from the bottom up, so a larger index is a higher layer. With
                // the target in layer 1, a dependency in layer 0 or 1 passes and one in layer 2 is
                // reported.
                if (!layer_[d])
                    why = "which is outside the layers";
                else if (*layer_[d] > *layer_[t])
                    why = "which is above it";
                else
                    continue;
                found.push_back({target.name + " -> " + dependency.name,
                                 CMakeListsOf(target.folder) + ": " + target.name + " (" + LayerLabel(t) +
                                     ") links " + dependency.name + " (" + LayerLabel(d) + "), " + why});
            }
        }
    }

    void CheckCycles(std::vector<Violation>& found) const {
        for (const std::vector<std::size_t>& component : StronglyConnected()) {
            // Starting from the smallest name keeps the text of the cycle, which is also its key,
            // independent of the order of targets in the graph when there is one shortest cycle.
            // One cycle is reported per component, even if it holds several.
            const std::size_t start =
                *std::min_element(component.begin(), component.end(), [&](auto a, auto b) {
                    return graph_.targets[a].name < graph_.targets[b].name;
                });
            const std::set<std::size_t> members(component.begin(), component.end());
            const std::vector<std::size_t> cycle = ShortestCycle(start, members);
            if (cycle.empty()) continue;
            std::string text;
            for (const std::size_t t : cycle)
                text += graph_.targets[t].name + " -> ";
            text += graph_.targets[start].name;
            found.push_back(
                {text, CMakeListsOf(graph_.targets[start].folder) + ": dependency cycle: " + text});
        }
    }

    // False with `error` when a file cannot be read.
    bool CheckIncludes(std::vector<Violation>& found, std::string& error) {
        for (std::size_t t = 0; t < graph_.targets.size(); ++t) {
            // Starts empty for each target, since the includes of a file without an owner are
            // judged by what the including target may see.
            std::set<std::string> inlined;
            for (const std::string& file : files_[t])
                if (!CheckFile(t, file, nullptr, inlined, found, error)) return false;
        }
        return true;
    }

    void CheckDiagram(std::string_view readme, std::vector<Violation>& found) const {
        const std::vector<std::string_view> lines = SplitLines(readme);
        // The line count stands for "not found". Only the first opening marker counts, and a
        // closing marker is ignored until one has been seen.
        std::size_t open = lines.size(), close = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (Trim(lines[i]) == DIAGRAM_OPEN && open == lines.size()) open = i;
            if (Trim(lines[i]) == DIAGRAM_CLOSE && open != lines.size() && i > open) {
                close = i;
                break;
            }
        }
        const auto report = [&](std::size_t index, const std::string& problem) {
            found.push_back({"", "README.md:" + std::to_string(index + 1) + ": " + problem});
        };
        if (close == lines.size()) {
            found.push_back({"", "README.md: no layer diagram (a fenced block between a line " +
                                     std::string(DIAGRAM_OPEN) + " and a line " + std::string(DIAGRAM_CLOSE) +
                                     ")"});
            return;
        }
        std::size_t fenceOpen = open + 1, fenceClose = close - 1;
        while (fenceOpen < close && Trim(lines[fenceOpen]).empty())
            ++fenceOpen;
        while (fenceClose > open && Trim(lines[fenceClose]).empty())
            --fenceClose;
        // The opening fence may carry a language name but no indentation; the closing fence must
        // be just the three backticks once trimmed.
        if (fenceOpen >= fenceClose || !lines[fenceOpen].starts_with("```") ||
            Trim(lines[fenceClose]) != "```") {
            report(open, "the layer diagram must be a fenced block (``` lines) up to " +
                             std::string(DIAGRAM_CLOSE));
            return;
        }

        std::vector<DiagramLayer> shown;
        for (std::size_t i = fenceOpen + 1; i < fenceClose; ++i) {
            const std::string_view line = lines[i];
            if (Trim(line).empty()) continue;
            // Indentation marks a line that adds to the layer above it. Blank lines were skipped
            // already, so there is a first character to look at.
            const bool continues = line.front() == ' ' || line.front() == '\t';
            std::vector<std::string> folders;
            std::istringstream words{std::string(line)};
            // Folders are read up to the first word that does not end in '/', and the rest is free
            // text: "core/ util/ shared code" gives core and util. A lone "/" also ends the list.
            for (std::string word; words >> word && word.size() > 1 && word.back() == '/';)
                folders.push_back(word.substr(0, word.size() - 1));
            // An indented line with no layer above it is an error, as is an unindented line with
            // no folders. An indented line without folders under a layer is plain text and adds
            // nothing.
            if (!continues || shown.empty()) {
                if (folders.empty() || continues) {
                    report(i, "a diagram line starts with its layer's folders, each ending in '/'");
                    return;
                }
                shown.push_back({i, {}});
            }
            shown.back().folders.insert(shown.back().folders.end(), folders.begin(), folders.end());
        }

        CompareDiagram(shown, fenceClose, found);
    }

    // Means something only after Prepare and CheckIncludes. Files and includes are counted per
    // target, so a source shared by two targets counts twice.
    [[nodiscard]] std::string Summary() const {
        std::size_t files = 0;
        for (const std::vector<std::string>& list : files_)
            files += list.size();
        return std::to_string(graph_.targets.size()) + " targets in " + std::to_string(graph_.layers.size()) +
               " layers, " + std::to_string(files) + " files, " + std::to_string(includeCount_) + " includes";
    }

private:
    struct DiagramLayer {
        std::size_t line; // index into the README's lines
        std::vector<std::string> folders;
    };

    // Lines up the diagram with the layers (top first) along their longest
    // common subsequence, so that one missing, extra or misplaced line is
    // reported alone rather than every line after it.
    void CompareDiagram(const std::vector<DiagramLayer>& shown, std::size_t fenceClose,
                        std::vector<Violation>& found) const {
        // The graph stores the layers bottom first and the diagram shows them top first, so they
        // are reversed here. The pointers refer into the graph, which does not change.
        std::vector<const GraphLayer*> expected;
        for (auto it = graph_.layers.rbegin(); it != graph_.layers.rend(); ++it)
            expected.push_back(&*it);
        const std::size_t ne = expected.size(), ns = shown.size();
        // The order of the folders within a layer counts too: "a/ b/" does not match "b/ a/".
        const auto same = [&](std::size_t e, std::size_t s) {
            return expected[e]->folders == shown[s].folders;
        };
        // Among the longest ones, the subsequence with the most lines in their
        // own place: a swap of two layers then shows as those two.
        const std::size_t match = std::max(ne, ns) + 1;
        // A match weighs more than all the bonus points together, so the bonus only breaks ties.
        // With four layers and four lines a match is worth 5: three matches score at least 15,
        // while two with both bonuses score 12.
        const auto score = [&](std::size_t e, std::size_t s) { return match + (e == s ? 1 : 0); };
        // Each cell holds the best score for the layers from e on against the lines from s on. The
        // extra row and column of zeros stand for nothing left on one side.
        std::vector<std::vector<std::size_t>> common(ne + 1, std::vector<std::size_t>(ns + 1, 0));
        // Runs backwards because each cell reads the cells after it in both directions.
        for (std::size_t e = ne; e-- > 0;)
            for (std::size_t s = ns; s-- > 0;) {
                common[e][s] = std::max(common[e + 1][s], common[e][s + 1]);
                if (same(e, s)) common[e][s] = std::max(common[e][s], common[e + 1][s + 1] + score(e, s));
            }

        // The stretches between matched lines: the layers and the lines left
        // over there, and the README line before which the layers belong.
        struct Gap {
            std::vector<std::size_t> layers, lines;
            std::size_t before = 0;
        };
        // Starts with one gap, and each match closes a gap and opens the next, so k matches leave
        // k + 1 gaps, some of them empty.
        std::vector<Gap> gaps(1);
        for (std::size_t e = 0, s = 0; e < ne || s < ns;) {
            // Walks the table forward along one best path. An equal pair is taken only if the best
            // score from here can be reached through it; otherwise one side is left over.
            if (e < ne && s < ns && same(e, s) && common[e][s] == common[e + 1][s + 1] + score(e, s)) {
                gaps.back().before = shown[s].line;
                gaps.emplace_back();
                ++e;
                ++s;
            } else if (s < ns && (e == ne || common[e][s + 1] >= common[e + 1][s])) {
                // A tie drops the diagram line before the layer. The test for e == ne has to come
                // first, as there is no row after the last.
                gaps.back().lines.push_back(s++);
            } else {
                gaps.back().layers.push_back(e++);
            }
        }
        // No matched line follows the last gap, so layers missing at the bottom are reported at
        // the closing fence.
        gaps.back().before = fenceClose;

        std::vector<std::pair<std::size_t, std::string>> problems;
        const auto describe = [&](std::size_t e) {
            return "layer " + expected[e]->name + " (" + FolderList(expected[e]->folders) + ")";
        };
        const auto position = [](std::size_t e) { return std::to_string(e + 1) + " from the top"; };
        // A layer and a line left over in different places but with equal folders are one
        // misplaced line, not one missing and one extra. Layers A B C shown as B A C leave over
        // only B, reported once as 2 from the top. Each side is used once, so a second copy of a
        // line goes on to the loop below.
        std::set<std::size_t> moved, movedLines;
        for (const Gap& gap : gaps)
            for (const std::size_t s : gap.lines)
                for (const Gap& other : gaps)
                    for (const std::size_t e : other.layers)
                        if (same(e, s) && !moved.contains(e) && !movedLines.contains(s)) {
                            moved.insert(e);
                            movedLines.insert(s);
                            problems.emplace_back(shown[s].line, "the diagram shows " + describe(e) +
                                                                     " out of place: it is " + position(e));
                        }
        for (const Gap& gap : gaps) {
            std::vector<std::size_t> layers, lines;
            for (const std::size_t e : gap.layers)
                if (!moved.contains(e)) layers.push_back(e);
            for (const std::size_t s : gap.lines)
                if (!movedLines.contains(s)) lines.push_back(s);
            // What remains in a gap is paired by position: two layers against one line give one
            // "where ... belongs" and one "lacks". Surplus lines are reported as unknown, surplus
            // layers as missing.
            for (std::size_t i = 0; i < std::max(layers.size(), lines.size()); ++i) {
                if (i < layers.size() && i < lines.size())
                    problems.emplace_back(shown[lines[i]].line, "the diagram shows " +
                                                                    FolderList(shown[lines[i]].folders) +
                                                                    " where " + describe(layers[i]) +
                                                                    " belongs, " + position(layers[i]));
                else if (i < lines.size())
                    problems.emplace_back(shown[lines[i]].line, "the diagram shows " +
                                                                    FolderList(shown[lines[i]].folders) +
                                                                    ", which is no layer of BC_LAYERS");
                else
                    problems.emplace_back(gap.before, "the diagram lacks " + describe(layers[i]) + ", " +
                                                          position(layers[i]));
            }
        }
        // Moved lines were collected before the others, so the list has to be put in README order.
        // A stable sort keeps several layers missing at the same line in their order from the top.
        std::stable_sort(problems.begin(), problems.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [line, problem] : problems)
            found.push_back({"", "README.md:" + std::to_string(line + 1) + ": " + problem});
    }

    void AssignLayers() {
        layer_.assign(graph_.targets.size(), std::nullopt);
        for (std::size_t t = 0; t < graph_.targets.size(); ++t) {
            std::size_t matched = 0;
            for (std::size_t l = 0; l < graph_.layers.size(); ++l)
                for (const std::string& folder : graph_.layers[l].folders) {
                    const std::string& at = graph_.targets[t].folder;
                    // The longest matching folder wins: a target in src/core/io goes to the layer
                    // of src/core rather than that of src, whichever comes first. On equal length
                    // the earlier layer stays, and an empty folder matches nothing, as its length
                    // never exceeds the initial 0.
                    if ((at == folder || IsUnder(at, folder)) && folder.size() > matched) {
                        matched = folder.size();
                        layer_[t] = l;
                    }
                }
        }
    }

    std::string LayerLabel(std::size_t t) const {
        return layer_[t] ? "layer " + graph_.layers[*layer_[t]].name : "no layer";
    }

    std::vector<std::size_t> Dependencies(std::size_t t) const {
        // The direct links come first, then those public ones not among them yet, so a target
        // named in both is not visited or reported twice.
        std::vector<std::size_t> all = graph_.targets[t].links;
        for (const std::size_t d : graph_.targets[t].publicLinks)
            if (std::find(all.begin(), all.end(), d) == all.end()) all.push_back(d);
        return all;
    }

    // Tarjan's algorithm; only the components that hold a cycle.
    std::vector<std::vector<std::size_t>> StronglyConnected() const {
        const std::size_t n = graph_.targets.size();
        // Visit numbers run from 0 to n - 1, so n can mark a target not visited yet.
        std::vector<std::size_t> index(n, n), low(n, 0);
        std::vector<bool> onStack(n, false);
        std::vector<std::size_t> stack;
        std::vector<std::vector<std::size_t>> components;
        std::size_t next = 0;
        // The lambda receives itself as an argument because it cannot name itself while it is
        // being defined. The recursion goes as deep as the chain of links it follows.
        const auto visit = [&](auto& self, std::size_t v) -> void {
            index[v] = low[v] = next++;
            stack.push_back(v);
            onStack[v] = true;
            for (const std::size_t w : Dependencies(v)) {
                if (index[w] == n) {
                    self(self, w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack[w]) {
                    // A visited target that has left the stack belongs to a finished component,
                    // and must not lower the value here or separate components would run together.
                    low[v] = std::min(low[v], index[w]);
                }
            }
            // Only the first target visited in a component keeps its own number. It then pops
            // itself and what lies above it on the stack, which together form the component.
            if (low[v] != index[v]) return;
            std::vector<std::size_t> component;
            std::size_t w = n;
            do {
                w = stack.back();
                stack.pop_back();
                onStack[w] = false;
                component.push_back(w);
            } while (w != v);
            // Each target outside a cycle forms a component of its own, so a single one is kept
            // only if it links itself.
            const std::vector<std::size_t> own = Dependencies(v);
            if (component.size() > 1 || std::find(own.begin(), own.end(), v) != own.end())
                components.push_back(std::move(component));
        };
        for (std::size_t v = 0; v < n; ++v)
            if (index[v] == n) visit(visit, v);
        return components;
    }

    // From `start` back to it within the component, breadth first; the
    // targets in order, without the closing `start`.
    std::vector<std::size_t> ShortestCycle(std::size_t start, const std::set<std::size_t>& members) const {
        // Holds the target from which each one was first reached. The start never gets an entry,
        // because reaching it again ends the search.
        std::map<std::size_t, std::size_t> cameFrom;
        // Nothing is removed from this vector; the head index moves along it instead, which stays
        // valid when push_back reallocates.
        std::vector<std::size_t> queue{start};
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::size_t v = queue[head];
            for (const std::size_t w : Dependencies(v)) {
                if (!members.contains(w)) continue;
                if (w == start) {
                    // Built backwards and then reversed. For A -> B -> C -> A the search closes at
                    // C, collects C, B, A and returns A, B, C. A target that links itself returns
                    // just itself.
                    std::vector<std::size_t> path{v};
                    while (path.back() != start)
                        path.push_back(cameFrom.at(path.back()));
                    std::reverse(path.begin(), path.end());
                    return path;
                }
                if (cameFrom.emplace(w, v).second) queue.push_back(w);
            }
        }
        return {};
    }

    // Whether the files of `from` may include the files of `to`.
    bool Sees(std::size_t from, std::size_t to) {
        if (from == to) return true;
        // The reachable set is worked out on the first question about a target and reused for the
        // later ones.
        auto [it, added] = visible_.try_emplace(from);
        if (added) {
            // The first step follows all links of the target itself, later steps only public ones.
            // If A links B, and B links C publicly and D privately, A sees B and C but not D. The
            // insert test below also ends the walk when links form a cycle.
            std::vector<std::size_t> work = Dependencies(from);
            while (!work.empty()) {
                const std::size_t t = work.back();
                work.pop_back();
                if (!it->second.insert(t).second) continue;
                for (const std::size_t d : graph_.targets[t].publicLinks)
                    work.push_back(d);
            }
        }
        return it->second.contains(to);
    }

    // A direct dependency of `from` that reaches `to` through dependencies
    // of any kind, when there is one.
    std::optional<std::size_t> PrivatePath(std::size_t from, std::size_t to) const {
        // Serves only to explain a refusal, after Sees has said no. Unlike Sees it follows private
        // links at each step, and it returns the direct dependency where the path starts so the
        // message can name it.
        for (const std::size_t d : Dependencies(from)) {
            std::set<std::size_t> seen;
            std::vector<std::size_t> work{d};
            while (!work.empty()) {
                const std::size_t t = work.back();
                work.pop_back();
                if (t == to) return d;
                if (!seen.insert(t).second) continue;
                for (const std::size_t next : Dependencies(t))
                    work.push_back(next);
            }
        }
        return std::nullopt;
    }

    bool IsFile(const std::string& path) {
        // The false is a placeholder that the query overwrites on first use. With the error code
        // overload a failing query gives false instead of throwing.
        const auto [it, added] = isFile_.try_emplace(path, false);
        if (added) {
            std::error_code ec;
            it->second = fs::is_regular_file(root_ / path, ec);
        }
        return it->second;
    }

    bool HasCMakeLists(const std::string& folder) {
        const auto [it, added] = hasCMakeLists_.try_emplace(folder, false);
        if (added) {
            std::error_code ec;
            it->second = fs::is_regular_file(root_ / folder / "CMakeLists.txt", ec);
        }
        return it->second;
    }

    void AddFile(std::size_t t, const std::string& file) {
        // A header can be both listed as a source and found by the folder walk; the set keeps it
        // from being checked twice for one target.
        if (fileSeen_.insert({t, file}).second) files_[t].push_back(file);
    }

    // The headers of a target folder and of its sub-folders down to the next
    // CMakeLists.txt; each goes to the target that owns it, if any.
    bool WalkHeaders(const std::string& folder, const std::string& someTarget, std::string& error) {
        const fs::path top = folder.empty() ? root_ : root_ / folder;
        std::error_code ec;
        if (!fs::is_directory(top, ec)) {
            error = "folder " + (folder.empty() ? std::string(".") : folder) + " of " + someTarget +
                    " is not in the source tree; is the graph older than the tree? (run cmake again)";
            return false;
        }
        // Directory iteration has no specified order, so the paths are collected and sorted before
        // use to give the same report on each run.
        std::vector<std::string> headers;
        fs::recursive_directory_iterator it(top, fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const fs::path& path = it->path();
            if (it->is_directory(ec)) {
                const std::string name = path.filename().string();
                // Hidden folders, build trees with a CMakeCache.txt and folders with their own
                // CMakeLists.txt are not entered. The last are walked separately if the graph has
                // a target there.
                if (name.starts_with('.') || fs::exists(path / "CMakeLists.txt", ec) ||
                    fs::exists(path / "CMakeCache.txt", ec))
                    it.disable_recursion_pending();
                continue;
            }
            // The path is made relative, with forward slashes, because the ownership tables are
            // looked up by strings of that form.
            if (IsHeader(path)) headers.push_back(path.lexically_relative(root_).generic_string());
        }
        if (ec) {
            error = "cannot read folder " + top.string() + ": " + ec.message();
            return false;
        }
        std::sort(headers.begin(), headers.end());
        for (const std::string& header : headers) {
            // The owner need not be a target of the folder being walked. A header without an owner
            // is put on no list, and is read only when a checked file includes it.
            const Owner owner = OwnerOf(header);
            if (owner.target) AddFile(*owner.target, header);
        }
        return true;
    }

    Owner OwnerOf(const std::string& file) {
        // The rules go from the most certain to the least: a listed file, then a source of the
        // same name beside the header, then the libraries of the nearest CMakeLists.txt.
        if (const auto it = sourceOwner_.find(file); it != sourceOwner_.end()) return {it->second, {}};
        const std::string folder = Parent(file);
        if (IsHeader(file)) {
            const std::string stem = fs::path(file).stem().string();
            // So net/io.h belongs to the owner of net/io.cpp, or of net/io.c if none of the
            // earlier extensions is listed.
            for (const char* extension : {".cpp", ".cc", ".cxx", ".c"}) {
                const std::string source = (folder.empty() ? "" : folder + "/") + stem + extension;
                if (const auto it = sourceOwner_.find(source); it != sourceOwner_.end())
                    return {it->second, {}};
            }
        }
        // Climbs to the nearest folder with a CMakeLists.txt, or to the root if there is none on
        // the way.
        std::string cmakeFolder = folder;
        while (!cmakeFolder.empty() && !HasCMakeLists(cmakeFolder))
            cmakeFolder = Parent(cmakeFolder);
        std::vector<std::size_t> libraries;
        if (const auto it = targetsOfFolder_.find(cmakeFolder); it != targetsOfFolder_.end())
            for (const std::size_t t : it->second)
                if (graph_.targets[t].IsLibrary()) libraries.push_back(t);
        // Only libraries can own a file by folder. Beside executables alone, a header stays
        // without an owner and is visible just under this folder.
        if (libraries.empty()) return {std::nullopt, cmakeFolder};
        // Among several libraries of one folder, the one with a source nearest above the file is
        // chosen. If one has sources in net and another in net/tls, the header net/tls/x.h goes to
        // the second.
        for (std::string at = folder;; at = Parent(at)) {
            for (const std::size_t t : libraries)
                if (sourceFolders_[t].contains(at)) return {t, {}};
            // The parent of the root is the root again, so the loop would not end without the test
            // for an empty folder.
            if (at == cmakeFolder || at.empty()) break;
        }
        // No library has sources on the way up, so the first one in the graph's order is taken.
        return {libraries.front(), {}};
    }

    // The file of the source tree an include names, if any.
    std::optional<std::string> Resolve(const std::string& includer, const std::string& included) {
        const std::string folder = Parent(includer);
        // The includer's own folder is tried before the root. An include found in neither place,
        // such as a third-party header, gives no result and is left unchecked.
        for (const std::string& candidate : {folder.empty() ? included : folder + "/" + included, included}) {
            // Makes net/../core/a.h into core/a.h, the form the tables use. A path that still
            // starts with ".." leaves the root and is passed over; the empty test must precede the
            // look at its first part.
            const fs::path normal = fs::path(candidate).lexically_normal();
            if (normal.empty() || normal.is_absolute() || *normal.begin() == "..") continue;
            const std::string path = normal.generic_string();
            if (IsFile(path)) return path;
        }
        return std::nullopt;
    }

    // Each file is read and scanned once, however many targets check it. The returned pointer
    // stays valid while more files are added, because a map does not move its elements; CheckFile
    // relies on this when it recurses in the middle of a list.
    const std::vector<QuotedInclude>* IncludesOf(const std::string& file, std::string& error) {
        auto it = includes_.find(file);
        if (it == includes_.end()) {
            const std::optional<std::string> text = ReadText(root_ / file);
            if (!text) {
                error = "cannot read " + (root_ / file).string();
                return nullptr;
            }
            it = includes_.emplace(file, FindQuotedIncludes(*text)).first;
        }
        return &it->second;
    }

    // `via` is the file of target t that brought in `file` when `file` is
    // owned by no target.
    bool CheckFile(std::size_t t, const std::string& file, const std::string* via,
                   std::set<std::string>& inlined, std::vector<Violation>& found, std::string& error) {
        const std::vector<QuotedInclude>* includes = IncludesOf(file, error);
        if (includes == nullptr) return false;
        for (const QuotedInclude& include : *includes) {
            const std::optional<std::string> resolved = Resolve(file, include.path);
            // Includes that name no file of the tree, and a file that includes itself, say nothing
            // about layers and are not counted.
            if (!resolved || *resolved == file) continue;
            ++includeCount_;
            const std::string where = file + ":" + std::to_string(include.line) + ": includes " + *resolved;
            const Owner owner = OwnerOf(*resolved);
            if (!owner.target) {
                // With an empty scope this test cannot fail, so a file without an owner at the
                // root level may be included from anywhere.
                if (!IsUnder(file, owner.scope)) {
                    found.push_back({file + " -> " + *resolved,
                                     where + ", which belongs to no target and is visible only under " +
                                         owner.scope + "/"});
                } else if (inlined.insert(*resolved).second) {
                    // The includes of a file without an owner are judged as if they stood in the
                    // target's own file. The set of files already entered stops headers that
                    // include each other from recursing forever. The first owned file is passed
                    // down unchanged, so the message names it even after several steps.
                    if (!CheckFile(t, *resolved, via != nullptr ? via : &file, inlined, found, error))
                        return false;
                }
                continue;
            }
            const std::size_t o = *owner.target;
            if (Sees(t, o)) continue;
            const std::string& target = graph_.targets[t].name;
            const std::string& other = graph_.targets[o].name;
            std::string message =
                where + " (" + other + ", " + LayerLabel(o) + "), but " + target + " (" + LayerLabel(t) + ")";
            if (via != nullptr) message += ", which includes " + file + " from " + *via + ",";
            message += " does not depend on " + other;
            if (const std::optional<std::size_t> through = PrivatePath(t, o))
                message += " (it reaches it only through " + graph_.targets[*through].name +
                           ", which does not pass it on)";
            // The key names the two files and not the target, so one known entry covers the
            // include for each target that compiles the file.
            found.push_back({file + " -> " + *resolved, std::move(message)});
        }
        return true;
    }

    const LayerGraph& graph_;
    fs::path root_;
    // No value means that the target's folder lies in none of the layers.
    std::vector<std::optional<std::size_t>> layer_;
    std::map<std::string, std::vector<std::size_t>> targetsOfFolder_;
    std::map<std::string, std::size_t> sourceOwner_;
    std::map<std::size_t, std::set<std::string>> sourceFolders_;
    std::vector<std::vector<std::string>> files_;
    std::set<std::pair<std::size_t, std::string>> fileSeen_;
    std::map<std::string, bool> isFile_;
    std::map<std::string, bool> hasCMakeLists_;
    std::map<std::string, std::vector<QuotedInclude>> includes_;
    // Filled by Sees, one entry per including target; it holds the targets whose files may be
    // included from there.
    std::map<std::size_t, std::set<std::size_t>> visible_;
    std::size_t includeCount_ = 0;
};

struct KnownEntry {
    std::string key;
    int line = 0;
};

// "A -> B" with the parts trimmed and joined by " -> ".
std::string NormaliseKey(std::string_view text) {
    std::string key;
    std::size_t start = 0;
    // "a->b ->c" becomes "a -> b -> c", the form in which the checks write their keys, and cycles
    // need more than two parts. A missing part leaves its separators in place, which is how
    // ParseKnown notices it.
    for (bool first = true;; first = false) {
        const std::size_t arrow = text.find("->", start);
        const std::string_view part = Trim(
            text.substr(start, arrow == std::string_view::npos ? std::string_view::npos : arrow - start));
        if (!first) key += " -> ";
        key += part;
        if (arrow == std::string_view::npos) return key;
        start = arrow + 2;
    }
}

bool ParseKnown(std::string_view text, const std::string& name, std::vector<KnownEntry>& entries,
                std::string& error) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trim(lines[i]);
        if (line.empty() || line.front() == '#') continue;
        const int number = static_cast<int>(i + 1);
        const std::string key = NormaliseKey(line);
        // An empty part shows up as stray spaces: "-> b" starts with one, "a ->" ends with one,
        // and "a -> -> b" has two in a row.
        if (line.find("->") == std::string_view::npos || key.starts_with(" ") || key.ends_with(" ") ||
            key.find("  ") != std::string::npos) {
            error = name + ":" + std::to_string(number) +
                    ": expected 'INCLUDER -> INCLUDED' or 'TARGET -> TARGET'";
            return false;
        }
        // The normalised forms are compared, so "a->b" and "a -> b" count as the same entry.
        if (!seen.insert(key).second) {
            error = name + ":" + std::to_string(number) + ": '" + key + "' is listed twice";
            return false;
        }
        entries.push_back({key, number});
    }
    return true;
}

} // namespace

// Problems with the input go to err and give 2; the findings and the summary go to out. Reading
// stops at the first input that fails, before any check has run.
int RunLayerCheck(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> knownFile;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            out << USAGE;
            return 0;
        }
        if (args[i] == "--known") {
            // Takes the next argument as the file name whatever it looks like. If the option is
            // repeated, the last one counts.
            if (i + 1 >= args.size()) return Usage(err, "--known needs a file");
            knownFile = args[++i];
        } else if (args[i].starts_with("-") && args[i].size() > 1) {
            // A lone "-" does not get here; it is taken as a positional argument.
            return Usage(err, "unknown option '" + args[i] + "'");
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) return Usage(err, "needs a graph file and the source root");
    const std::string& graphFile = positional[0];
    const fs::path root = positional[1];

    const std::optional<std::string> graphText = ReadText(graphFile);
    if (!graphText) {
        err << "bc-layercheck: cannot read " << graphFile << "\n";
        return 2;
    }
    std::string error;
    const std::optional<LayerGraph> graph = ParseLayerGraph(*graphText, graphFile, error);
    if (!graph) {
        err << "bc-layercheck: " << error << "\n";
        return 2;
    }
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        err << "bc-layercheck: " << root.string() << " is not a folder\n";
        return 2;
    }
    const std::optional<std::string> readme = ReadText(root / "README.md");
    if (!readme) {
        err << "bc-layercheck: cannot read " << (root / "README.md").string() << "\n";
        return 2;
    }
    std::vector<KnownEntry> known;
    if (knownFile) {
        const std::optional<std::string> knownText = ReadText(*knownFile);
        if (!knownText) {
            err << "bc-layercheck: cannot read " << *knownFile << "\n";
            return 2;
        }
        if (!ParseKnown(*knownText, *knownFile, known, error)) {
            err << "bc-layercheck: " << error << "\n";
            return 2;
        }
    }

    // The checker refers to the parsed graph, which lives until the end of this function, and
    // keeps its own copy of the root path.
    Checker checker(*graph, root);
    if (!checker.Prepare(error)) {
        err << "bc-layercheck: " << error << "\n";
        return 2;
    }
    std::vector<Violation> found;
    checker.CheckDependencies(found);
    checker.CheckCycles(found);
    if (!checker.CheckIncludes(found, error)) {
        err << "bc-layercheck: " << error << "\n";
        return 2;
    }
    checker.CheckDiagram(*readme, found);

    std::set<std::string> knownKeys, occurred;
    for (const KnownEntry& entry : known)
        knownKeys.insert(entry.key);
    std::set<std::string> printed;
    std::size_t violations = 0;
    for (const Violation& violation : found) {
        // A known violation is not printed but is remembered, so that its entry is not called
        // stale below. Violations with an empty key, such as those of the diagram, cannot be
        // suppressed.
        if (!violation.key.empty() && knownKeys.contains(violation.key)) {
            occurred.insert(violation.key);
            continue;
        }
        // The same message can arise for several targets: the one about a file that belongs to no
        // target does not name the including target. It is printed and counted once.
        if (!printed.insert(violation.message).second) continue;
        out << violation.message << "\n";
        ++violations;
    }
    std::size_t stale = 0;
    // Entries that matched nothing fail the run even without new violations, so the list cannot
    // keep excusing something already gone. The file name is set whenever there are entries.
    for (const KnownEntry& entry : known) {
        if (occurred.contains(entry.key)) continue;
        out << *knownFile << ":" << entry.line << ": '" << entry.key
            << "' no longer occurs; take it off the list\n";
        ++stale;
    }
    if (violations == 0 && stale == 0) {
        out << "bc-layercheck: " << checker.Summary() << ": ";
        if (known.empty())
            out << "no violations\n";
        else
            out << "no new violations (" << known.size() << " known, listed in " << *knownFile << ")\n";
        return 0;
    }
    // Reached with stale entries alone as well, in which case the line begins with "0 violations".
    out << "bc-layercheck: " << violations << (violations == 1 ? " violation" : " violations");
    if (stale > 0)
        out << ", " << stale << (stale == 1 ? " stale entry" : " stale entries") << " in " << *knownFile;
    out << "\n";
    return 1;
}

} // namespace bc::layercheck
