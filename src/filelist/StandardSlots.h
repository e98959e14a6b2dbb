#pragma once

// The nine standard slots of a sequence by number: slot k holds the name and the abbreviation of
// the standard whose files carry the type "St_k" (slot 1 the primary standard "STD" once chosen).

#include <string>

#include "core/Store.h"

namespace zelkor::filelist {

inline std::string& slotName(Store& s, int k) {
    std::string* names[] = {&s.stdTypeName1, &s.stdTypeName2, &s.stdTypeName3,
                            &s.stdTypeName4, &s.stdTypeName5, &s.stdTypeName6,
                            &s.stdTypeName7, &s.stdTypeName8, &s.stdTypeName9};
    return *names[k - 1];
}

inline std::string& slotAbbr(Store& s, int k) {
    std::string* abbrs[] = {&s.stdTypeAbbr1, &s.stdTypeAbbr2, &s.stdTypeAbbr3,
                            &s.stdTypeAbbr4, &s.stdTypeAbbr5, &s.stdTypeAbbr6,
                            &s.stdTypeAbbr7, &s.stdTypeAbbr8, &s.stdTypeAbbr9};
    return *abbrs[k - 1];
}

inline std::string slotTag(int k) {
    return "St_" + std::to_string(k);
}

}  // namespace zelkor::filelist
