#include <gtest/gtest.h>

#include <memory>

#include "core/Store.h"
#include "reduction/CorrectionSwitches.h"

using namespace zelkor;
using namespace zelkor::reduction;

TEST(CorrectionSwitches, CommonLeadCaption) {
    const struct {
        Value p6, p7, p8;
        const char* caption;
    } cases[] = {
        {0.46, 12.3, 99.6, " Common 6, 7, 8:    0.5%     12%     100% "},
        {0.0, 1.0, 2.5, " Common 6, 7, 8:    0%     1%     2% "},
        {"n.c.", 3.0, 4.0, " Common 6, 7, 8:    n.c.     3     4 "},
        {1.87, "n.c.", 0.935, " Common 6, 7, 8:    2%     0%     0.9% "},
    };
    auto s = std::make_unique<Store>();
    for (const auto& c : cases) {
        s->comPb6Pct = c.p6;
        s->comPb7Pct = c.p7;
        s->comPb8Pct = c.p8;
        EXPECT_EQ(commonLeadCaption(*s), c.caption);
    }
}
