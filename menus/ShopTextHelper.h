#pragma once
// A label of the shop that shows a product's name from the catalogue:
// SetTextContent (bound to a button) sets thisText to the Name of the product
// with the id shopItemID in the shop's product list, and does nothing while
// the list has no such product. shopHolder is the shop whose list it reads;
// left unwired, the ShopHolder the label sits in.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace bc {

class ShopHolder;
class Text;

class ShopTextHelper : public Component {
public:
    ShopHolder* shopHolder = nullptr;
    Text* thisText = nullptr;
    int shopItemID = 0;
    std::string defaultContent; // the scene's own text; not read

    void SetTextContent();

    static void Describe(TypeInfo<ShopTextHelper>& t);
};

} // namespace bc
