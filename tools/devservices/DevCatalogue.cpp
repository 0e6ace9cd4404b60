/*
 * Builds, checks and searches the product catalogue, which is passed around as a JSON array and
 * not as Product structs. Default turns the fixed table into that form, with the nested payload
 * and info members. Validate throws on the first entry that does not fit, and Find scans for an
 * id. Validate is strict while Find skips what it cannot use, so Find alone says nothing about
 * whether a catalogue is well formed.
 */
#include "tools/devservices/DevCatalogue.h"

#include "framework/json/Json.h"
#include "tools/devservices/DevJson.h"
#include "tools/devservices/DevServices.h"

#include <limits>
#include <set>
#include <string>

namespace bc::devcatalogue {
namespace {

// One row of the built-in table. Default spreads it over the entry: coins goes into the payload
// array, while desc, img and type go into info.
struct Product {
    int id;
    const char* name;
    int coins; // what one unit delivers
    const char* desc;
    const char* img;
    int type; // 0 consumable, 1 non-consumable
    double usPrice;
    double cnPrice;
    int order;
    const char* storeId;
};

// Ids have to stay unique here too, as Find returns the first match. The two advert products
// deliver 0 coins and differ in type: 298 is consumable, 181 is not.
constexpr Product PRODUCTS[] = {
    {177, "Handful of Coins", 500, "500 coins for boosts and extra time. No more adverts.", "shop_coins_1", 0,
     0.99, 6, 1, "burgercounter.coins.500"},
    {178, "Bag of Coins", 2000, "2,000 coins for boosts and extra time. No more adverts.", "shop_coins_2", 0,
     2.99, 18, 2, "burgercounter.coins.2000"},
    {179, "Sack of Coins", 5000, "5,000 coins for boosts and extra time. No more adverts.", "shop_coins_3", 0,
     4.99, 30, 3, "burgercounter.coins.5000"},
    {180, "Chest of Coins", 12000, "12,000 coins for boosts and extra time. No more adverts.", "shop_coins_4",
     0, 9.99, 68, 4, "burgercounter.coins.12000"},
    {298, "Remove Ads", 0, "Play without adverts between levels.", "shop_no_ads", 0, 1.99, 12, 5,
     "burgercounter.noads"},
    {181, "Restore Remove Ads", 0, "Brings back an advert removal bought on another device.", "shop_no_ads",
     1, 1.99, 12, 6, "burgercounter.noads.restore"},
};

} // namespace

// Builds new objects on each call, so changing one returned catalogue does not affect the next.
JArrayPtr Default() {
    auto products = std::make_shared<JArray>();
    for (const Product& p : PRODUCTS) {
        auto entry = std::make_shared<JObject>();
        entry->Add("id", p.id);
        entry->Add("name", p.name);
        // The payload is an array even for a single amount: 500 coins become [500].
        auto payload = std::make_shared<JArray>();
        payload->Add(p.coins);
        entry->Add("payload", payload);
        auto info = std::make_shared<JObject>();
        info->Add("desc", p.desc);
        info->Add("img", p.img);
        info->Add("type", p.type);
        entry->Add("info", info);
        entry->Add("usPrice", p.usPrice);
        entry->Add("cnPrice", p.cnPrice);
        entry->Add("order", p.order);
        entry->Add("appStoreID", p.storeId);
        // Both stores get the same product identifier from the table.
        entry->Add("googlePlayID", p.storeId);
        products->Add(entry);
    }
    return products;
}

void Validate(const JArray& products) {
    // Ids are read as 64-bit numbers but must fit in 32 bits, because Find takes an int.
    constexpr std::int64_t INT_LOW = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t INT_HIGH = std::numeric_limits<std::int32_t>::max();
    std::set<std::int64_t> ids;
    int index = 0;
    for (const JTokenPtr& item : products) {
        ++index;
        // Counts from 1 and serves as the prefix of each message. Once the id is known it grows,
        // for example from "catalogue entry 2" to "catalogue entry 2 (id 178)".
        std::string where = "catalogue entry " + std::to_string(index);
        if (!item->IsObject()) throw DevServicesError(where + " must be an object");
        const JObject& entry = *item->AsObject();
        const std::int64_t id = devjson::Whole(entry, "id", where, INT_LOW, INT_HIGH);
        where += " (id " + std::to_string(id) + ")";
        // insert() reports false in second when the id is already in the set.
        if (!ids.insert(id).second) throw DevServicesError(where + ": another entry has the same id");
        (void)devjson::Text(entry, "name", where);
        (void)devjson::Array(entry, "payload", where);
        (void)devjson::Object(entry, "info", where);
        (void)devjson::Number(entry, "usPrice", where);
        (void)devjson::Number(entry, "cnPrice", where);
        (void)devjson::Whole(entry, "order", where, INT_LOW, INT_HIGH);
        (void)devjson::OptionalText(entry, "appStoreID", where);
        (void)devjson::OptionalText(entry, "googlePlayID", where);
    }
}

// Passes over items that are not objects or have no id instead of throwing, so it also works on an
// array that was never validated.
JObjectPtr Find(const JArray& products, int id) {
    for (const JTokenPtr& item : products) {
        const JObjectPtr entry = item->GetObject();
        if (entry == nullptr) continue;
        const JTokenPtr member = entry->Find("id");
        if (member != nullptr && devjson::WholeNumber(*member) == id) return entry;
    }
    return nullptr;
}

} // namespace bc::devcatalogue
