/*
 * Raises subscript out of range, naming the index and the bounds 0 to hi.
 */
#include "runtime/VbArray.h"

#include <string>

namespace zelkor {

void throwSubscript(long index, long hi) {
    throw RunTimeError(RunTimeCode::SubscriptOutOfRange,
                       "index " + std::to_string(index) + " outside 0 to " + std::to_string(hi));
}

}  // namespace zelkor
