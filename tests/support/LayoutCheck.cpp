#include "support/LayoutCheck.h"

namespace zelkor::test {

namespace {

bool overlap(const forms::Control& a, const forms::Control& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

// A menu-less line or an empty-sized control takes no room.
bool takesRoom(const forms::Control& c) {
    return c.Visible && c.Width > 0 && c.Height > 0 && !dynamic_cast<const forms::Line*>(&c);
}

void visit(forms::Container& box, std::vector<std::string>* pairs,
           std::vector<forms::Control*>* shown) {
    const auto& controls = box.controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        forms::Control& a = *controls[i];
        if (!takesRoom(a)) continue;
        if (shown) shown->push_back(&a);
        if (pairs)
            for (size_t j = i + 1; j < controls.size(); ++j)
                if (takesRoom(*controls[j]) && overlap(a, *controls[j]))
                    pairs->push_back(a.name() + " / " + controls[j]->name());
        if (auto* inner = dynamic_cast<forms::Container*>(&a)) visit(*inner, pairs, shown);
    }
}

}  // namespace

std::vector<std::string> overlappingControls(forms::Form& form) {
    std::vector<std::string> pairs;
    visit(form, &pairs, nullptr);
    return pairs;
}

std::vector<forms::Control*> shownControls(forms::Form& form) {
    std::vector<forms::Control*> shown;
    visit(form, nullptr, &shown);
    return shown;
}

}  // namespace zelkor::test
