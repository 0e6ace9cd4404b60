// libFuzzer target for the progress record parser. Whatever the stored text, the reading must
// be whole (three worlds of sixty entries, each one of -1, 0, 1, 2, 3, and after a repair the first
// level of each world unlocked), say whether it repaired anything, and read back from its own text unchanged
// and unrepaired.

#include "fuzz/FuzzSupport.h"
#include "state/ProgressRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using bc::ProgressRecord;

void CheckWhole(const ProgressRecord::Reading& reading, std::string_view text) {
    for (const ProgressRecord::WorldEntries& world : reading.worlds) {
        if (world.size() != ProgressRecord::LEVELS_PER_WORLD)
            bc::fuzz::Fail("fuzz_progress", "a world without sixty entries", std::string(text));
        for (const std::string& entry : world)
            if (!ProgressRecord::IsEntry(entry))
                bc::fuzz::Fail("fuzz_progress", "an entry that is not one", entry);
        if (reading.repaired && world.front() == ProgressRecord::LOCKED)
            bc::fuzz::Fail("fuzz_progress", "a world's first level is locked", std::string(text));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProgressRecord::Reading reading = ProgressRecord::Read(text);
    CheckWhole(reading, text);
    const std::string joined = ProgressRecord::Join(reading.worlds);
    if (!reading.repaired && joined != text)
        bc::fuzz::Fail("fuzz_progress", "an unrepaired reading does not give its text back", joined);
    const ProgressRecord::Reading again = ProgressRecord::Read(joined);
    if (again.repaired || again.worlds != reading.worlds)
        bc::fuzz::Fail("fuzz_progress", "the record's own text reads differently", joined);
    return 0;
}
