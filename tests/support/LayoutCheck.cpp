#include "support/LayoutCheck.h"

#include <algorithm>

namespace zelkor::test {

namespace {

struct Rect {
    float left, top, right, bottom;
};

bool takesRoom(const forms::Control& c);

// Where a control shows: its own rectangle, or for a borderless panel that only groups controls,
// the rectangles of the visible controls it holds (such panels may lie over each other's empty
// parts). Rectangles are relative to the control's container.
void shownRects(const forms::Control& c, float dx, float dy, std::vector<Rect>& out) {
    const Rect own{dx + c.Left, dy + c.Top, dx + c.Left + c.Width, dy + c.Top + c.Height};
    auto* panel = dynamic_cast<const forms::PictureBox*>(&c);
    if (!panel || panel->BorderStyle != 0) {
        out.push_back(own);
        return;
    }
    for (const forms::Control* inner : panel->controls())
        if (takesRoom(*inner)) shownRects(*inner, own.left, own.top, out);
}

bool overlap(const forms::Control& a, const forms::Control& b) {
    std::vector<Rect> ra, rb;
    shownRects(a, 0, 0, ra);
    shownRects(b, 0, 0, rb);
    for (const Rect& x : ra)
        for (const Rect& y : rb)
            if (x.left < y.right && y.left < x.right && x.top < y.bottom && y.top < x.bottom)
                return true;
    return false;
}

// A menu-less line or an empty-sized control takes no room.
bool takesRoom(const forms::Control& c) {
    return c.Visible && c.Width > 0 && c.Height > 0 && !dynamic_cast<const forms::Line*>(&c);
}

void visit(forms::Container& box, std::vector<std::string>* pairs,
           std::vector<forms::Control*>* shown, const std::vector<std::string>& covering) {
    auto covers = [&](const forms::Control& c) {
        return std::find(covering.begin(), covering.end(), c.name()) != covering.end();
    };
    const auto& controls = box.controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        forms::Control& a = *controls[i];
        if (!takesRoom(a)) continue;
        if (shown) shown->push_back(&a);
        if (pairs)
            for (size_t j = i + 1; j < controls.size(); ++j)
                if (takesRoom(*controls[j]) && !covers(a) && !covers(*controls[j]) &&
                    overlap(a, *controls[j]))
                    pairs->push_back(a.name() + " / " + controls[j]->name());
        if (auto* inner = dynamic_cast<forms::Container*>(&a))
            visit(*inner, pairs, shown, covering);
    }
}

}  // namespace

std::vector<std::string> overlappingControls(forms::Form& form,
                                             const std::vector<std::string>& covering) {
    std::vector<std::string> pairs;
    visit(form, &pairs, nullptr, covering);
    return pairs;
}

std::vector<forms::Control*> shownControls(forms::Form& form) {
    std::vector<forms::Control*> shown;
    visit(form, nullptr, &shown, {});
    return shown;
}

}  // namespace zelkor::test
