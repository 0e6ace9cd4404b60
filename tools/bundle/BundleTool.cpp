/*
 * Runs one bundle command: RunBundleTool picks a handler by the first argument and passes it the
 * remaining ones. Results go to out and complaints to err, so a listing can be piped without
 * messages mixed in. A handler returns the exit status itself, and usage mistakes yield 2. Packing
 * gathers its assets and serialises them in memory before it touches the output file, so an
 * earlier failure leaves an existing bundle as it was.
 */
#include "tools/bundle/BundleTool.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Resources.h"
#include "framework/res/AssetBundle.h"
#include "framework/res/PatchNames.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace bc {
namespace {

constexpr std::string_view USAGE = "usage: bc-bundle pack OUT [--kind KIND] [--name NAME] FILE ...\n"
                                   "       bc-bundle list BUNDLE\n"
                                   "       bc-bundle name RESOURCE_PATH\n"
                                   "kinds: text bytes sprite audio font prefab scene\n";

// Returns the status as well as printing, so a caller can report and leave in one statement.
int Usage(std::ostream& err, std::string_view problem) {
    err << "bc-bundle: " << problem << "\n" << USAGE;
    return 2;
}

// Walks the arguments once, holding a pending kind and name until a file uses them up. With "OUT
// --name Title a.png b.png" the first asset is called Title and the second b. Files are read
// during the walk, so a mistake in a later argument shows up only after earlier files were read.
int Pack(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "pack needs an output file");
    const std::filesystem::path output = args[0];
    std::vector<BundleAsset> assets;
    // Plain flags rather than std::optional: GCC 12 misreads the optional's
    // state here (-Wmaybe-uninitialized).
    AssetKind nextKind = AssetKind::Text;
    bool hasKind = false;
    std::optional<std::string> nextName;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--kind" || arg == "--name") {
            if (i + 1 >= args.size()) return Usage(err, arg + " needs a value");
            // The next argument is taken as the value whatever it looks like, so "--name --kind"
            // names an asset "--kind".
            const std::string& value = args[++i];
            if (arg == "--name") {
                nextName = value;
                continue;
            }
            const std::optional<AssetKind> parsed = ParseKind(value);
            if (!parsed) return Usage(err, "unknown kind '" + value + "'");
            nextKind = *parsed;
            hasKind = true;
            continue;
        }
        const std::filesystem::path file = arg;
        std::string format = file.extension().string();
        // extension() keeps the dot, so ".png" becomes "png". A file without an extension has an
        // empty format.
        if (!format.empty()) format.erase(0, 1);
        const std::optional<AssetKind> kind =
            hasKind ? std::optional<AssetKind>(nextKind) : DefaultKindForFormat(format);
        if (!kind) {
            err << "bc-bundle: " << arg << ": cannot tell the kind of a '" << format
                << "' file; give --kind\n";
            return 2;
        }
        const std::optional<std::string> data = Resources::ReadFile(file);
        if (!data) {
            err << "bc-bundle: cannot read " << arg << "\n";
            return 1;
        }
        // stem() removes only the last extension: "menu.en.json" gets the format "json" and the
        // default name "menu.en".
        assets.push_back({*kind, format, nextName.value_or(file.stem().string()), *data});
        // Clearing both here is what limits an option to a single file.
        hasKind = false;
        nextName.reset();
    }
    // Options left pending at the end would otherwise be dropped without a word.
    if (hasKind || nextName) return Usage(err, "--kind or --name without a file after it");
    if (assets.empty()) return Usage(err, "pack needs at least one file");
    std::string error;
    const std::optional<std::string> bytes = AssetBundle::Write(assets, error);
    if (!bytes) {
        err << "bc-bundle: " << error << "\n";
        return 1;
    }
    if (!WriteFileAtomically(output, *bytes, error)) {
        err << "bc-bundle: " << error << "\n";
        return 1;
    }
    out << "packed " << assets.size() << (assets.size() == 1 ? " asset" : " assets") << " into "
        << output.string() << " (" << bytes->size() << " bytes)\n";
    return 0;
}

int List(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return Usage(err, "list needs exactly one bundle");
    std::string error;
    const std::optional<AssetBundle> bundle = AssetBundle::Open(args[0], error);
    if (!bundle) {
        err << "bc-bundle: " << error << "\n";
        return 1;
    }
    // The name comes last, so blanks or tabs in it leave the first three columns where they are.
    for (const BundleAsset& asset : bundle->assets())
        out << KindName(asset.kind) << '\t' << asset.format << '\t' << asset.data.size() << '\t' << asset.name
            << '\n';
    return 0;
}

int Name(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return Usage(err, "name needs exactly one resource path");
    if (!Resources::IsSafePath(args[0]))
        return Usage(err, "'" + args[0] + "' is not a relative resource path");
    out << PatchFileName(args[0]) << '\n';
    return 0;
}

} // namespace

int RunBundleTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "no command");
    const std::string& command = args[0];
    const std::span<const std::string> rest = args.subspan(1);
    if (command == "pack") return Pack(rest, out, err);
    if (command == "list") return List(rest, out, err);
    if (command == "name") return Name(rest, out, err);
    // Help that was asked for goes to out with status 0, while the same text after a mistake goes
    // to err with status 2.
    if (command == "--help" || command == "-h") {
        out << USAGE;
        return 0;
    }
    return Usage(err, "unknown command '" + command + "'");
}

} // namespace bc
