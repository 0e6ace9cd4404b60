/*
 * Lets driver scripts refresh the catalogue, start purchases and restores, and look at what they
 * delivered. Buying and restoring return without waiting; each leaves a record that its callback
 * fills in later, while the wait action steps frames until no record is open. The records live in
 * one state shared by all calls of the command, so a script can start several, wait once and then
 * print the answers. Wrong usage throws ScriptError, a missed time limit ExpectationFailed.
 */
#include "client/IAPCommands.h"

#include "client/Client.h"
#include "client/IAPModule.h"
#include "client/IAPProduct.h"
#include "engine/driver/Driver.h"
#include "framework/json/Json.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace bc {
namespace {

constexpr const char* USAGE = "iap refresh [MAX] · iap products · iap buy ID [online] · iap restore ID · "
                              "iap wait [MAX] · iap answers · iap held";
constexpr double DEFAULT_MAX_SECONDS = 30.0;

struct Started {
    std::string what; // "buy 177"
    bool answered = false;
    std::string goods; // compact JSON, "none" for none
};

// What the commands started, in the order they were started.
struct IAPCommandState {
    std::vector<std::shared_ptr<Started>> started;
    std::size_t printed = 0; // answers printed so far, in answer order
    // Holds the same objects as started but in order of arrival: if restore 5 answers before an
    // earlier buy 177, it comes first here.
    std::vector<std::shared_ptr<Started>> answered;
};

// Throws instead of returning null, so callers use the result unchecked. It is looked up anew for
// each command because the current client can change between two of them.
IAPModule& Module(const std::string& command) {
    if (Client::Ins == nullptr || Client::Ins->IAP == nullptr)
        throw ScriptError(command + ": there is no client with a purchase module (yet)");
    return *Client::Ins->IAP;
}

double MaxSeconds(const Driver::Args& args, std::size_t index, const std::string& command) {
    return args.size() > index ? Driver::ParseSeconds(args[index], command) : DEFAULT_MAX_SECONDS;
}

// The reference is good only until the next refresh, which clears Products; use it at once and do
// not keep it.
IAPProduct& Product(IAPModule& iap, const std::string& text, const std::string& command) {
    std::int32_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first character that is no digit: "177x" yields 177 with end at the
    // x, so only the comparison with the text's end rejects it. Empty text and numbers beyond 32
    // bits are reported through ec.
    if (ec != std::errc() || end != text.data() + text.size())
        throw ScriptError(command + ": '" + text + "' is not a product id");
    const auto it = iap.Products.find(id);
    if (it == iap.Products.end())
        throw ScriptError(command + ": no product " + text + " in the catalogue (iap refresh first)");
    return *it->second;
}

// Opens a record and returns the callback that closes it. The callback owns the state and the
// record, so a late answer still has somewhere to go; neither of them holds the callback, so no
// ownership cycle arises.
IAPProduct::Callback Record(const std::shared_ptr<IAPCommandState>& state, std::string what) {
    auto started = std::make_shared<Started>();
    started->what = std::move(what);
    // Listed before the purchase or restore starts, because an answer can come inside that very
    // call, as it does for a second purchase while one is in flight.
    state->started.push_back(started);
    return [state, started](const JArrayPtr& goods) {
        // Only the first answer counts; another would overwrite the goods and print the record
        // twice.
        if (started->answered) return;
        started->answered = true;
        started->goods = goods != nullptr ? goods->ToString() : "none";
        state->answered.push_back(started);
    };
}

std::string Pending(const IAPCommandState& state) {
    std::string pending;
    for (const std::shared_ptr<Started>& s : state.started)
        if (!s->answered) pending += (pending.empty() ? "" : ", ") + s->what;
    return pending;
}

void RunIAP(const std::shared_ptr<IAPCommandState>& state, Driver& driver, const Driver::Args& args) {
    // Read without a check, so the command needs at least one argument to get here.
    const std::string& action = args[0];
    const std::string command = "iap " + action;
    if (action == "refresh") {
        if (args.size() > 2) throw ScriptError(std::string("iap refresh takes at most a limit: ") + USAGE);
        const double max = MaxSeconds(args, 1, command);
        // Shared with the callback, not a plain local: after a timeout the exception leaves this
        // function, and the catalogue may still answer and write the flag.
        auto done = std::make_shared<bool>(false);
        Module(command).UpdateProducts([done] { *done = true; });
        if (!driver.StepUntil([done] { return *done; }, max)) {
            // A stream prints 30.0 as "30", where std::to_string would give "30.000000".
            std::ostringstream limit;
            limit << max;
            throw ExpectationFailed("expected the catalogue to answer within " + limit.str() + " s", "");
        }
    } else if (action == "products") {
        if (args.size() != 1) throw ScriptError(std::string("iap products takes nothing: ") + USAGE);
        for (const std::shared_ptr<IAPProduct>& p : Module(command).GetProductList()) {
            char price[32];
            // Rounding to cents hides the float's error: 4.99f is stored as about 4.98999977 and
            // prints as 4.99.
            std::snprintf(price, sizeof price, "%.2f", static_cast<double>(p->USPrice));
            driver.out() << p->ID << " \"" << p->Name << "\" " << price << " "
                         << (p->Type == IAPProductType::NonConsumable ? "non-consumable" : "consumable")
                         << "\n";
        }
    } else if (action == "buy") {
        if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2] != "online"))
            throw ScriptError(std::string("iap buy takes a product id and optionally online: ") + USAGE);
        IAPProduct& product = Product(Module(command), args[1], command);
        // The check above lets a third argument through only if it is "online", so the count alone
        // decides isOnline.
        product.Consumable(Record(state, "buy " + args[1]), args.size() == 3);
    } else if (action == "restore") {
        if (args.size() != 2) throw ScriptError(std::string("iap restore takes a product id: ") + USAGE);
        IAPProduct& product = Product(Module(command), args[1], command);
        product.Restore(Record(state, "restore " + args[1]));
    } else if (action == "wait") {
        if (args.size() > 2) throw ScriptError(std::string("iap wait takes at most a limit: ") + USAGE);
        const double max = MaxSeconds(args, 1, command);
        // Waits for records from all earlier commands, not just the last; with none started,
        // Pending is empty and the condition already holds.
        if (!driver.StepUntil([&state] { return Pending(*state).empty(); }, max)) {
            std::ostringstream limit;
            limit << max;
            throw ExpectationFailed("expected every purchase and restore to answer within " + limit.str() +
                                        " s, still waiting: " + Pending(*state),
                                    "");
        }
    } else if (action == "answers") {
        if (args.size() != 1) throw ScriptError(std::string("iap answers takes nothing: ") + USAGE);
        // printed is a cursor into answered: with three of five answers already shown, this prints
        // indexes 3 and 4 and leaves it at 5, so a repeated call prints nothing new.
        for (; state->printed < state->answered.size(); ++state->printed) {
            const Started& s = *state->answered[state->printed];
            driver.out() << s.what << " " << s.goods << "\n";
        }
    } else if (action == "held") {
        if (args.size() != 1) throw ScriptError(std::string("iap held takes nothing: ") + USAGE);
        // Only looks: the goods stay held, and asking again prints them again.
        const JArrayPtr held = Module(command).HeldGoods();
        driver.out() << (held != nullptr ? held->ToString() : std::string("none")) << "\n";
    } else {
        throw ScriptError("iap: unknown action '" + action + "': " + USAGE);
    }
}

} // namespace

void InstallIAPCommands(Driver& driver) {
    auto state = std::make_shared<IAPCommandState>();
    driver.AddCommand("iap", 1, 3, [state](Driver& d, const Driver::Args& a) { RunIAP(state, d, a); });
}

} // namespace bc
