/*
 * Hands out shared ownership of this same node, not a copy.
 */
#include "framework/json/JCollection.h"

namespace bc {

JCollectionPtr JCollection::GetCollection() const {
    return SharedSelf<JCollection>();
}

} // namespace bc
