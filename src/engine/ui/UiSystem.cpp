#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiScrollView.hpp"

namespace ember {

namespace {
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Inclusive, so a zero-sized widget on the clip edge still draws.
bool Touches(Rect a, Rect b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

template <class T>
ComponentRef<T> RefTo(T* component) {
    return component ? ComponentRef<T>(component->Object(), component) : ComponentRef<T>();
}
}  // namespace

UiSystem::UiSystem(World& world) : world_(&world) {}

UiSystem::~UiSystem() {
    for (const Entry& e : entries_)
        if (e.object.Get()) e.element->system_ = nullptr;
}

UiSystem& UiSystem::Install(World& world) {
    if (auto* existing = world.GetSystem<UiSystem>()) return *existing;
    return world.AddSystem<UiSystem>(world);
}

// --- Registry ------------------------------------------------------------------------------

void UiSystem::Register(UiElement& element) {
    if (element.system_ == this) return;
    entries_.push_back({&element, element.Object(), element.AsButton(), element.AsScrollView()});
    if (UiButton* b = entries_.back().button) {
        buttons_.push_back(entries_.back());
        if (!b->holders_.empty() || b->tapCandidates_ > 0) engaged_ = true;
    }
    element.system_ = this;
}

void UiSystem::Unregister(UiElement& element, bool fireRelease) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.element == &element; });
    if (it == entries_.end()) return;
    const Entry entry = *it;
    entries_.erase(it);
    if (entry.button)
        std::erase_if(buttons_, [&](const Entry& e) { return e.element == &element; });
    element.system_ = nullptr;
    for (auto& [id, capture] : captures_) {
        if (entry.button && capture.button.Get() == entry.button) {
            capture.button.Reset();
            capture.tapCandidate = false;
        }
        if (entry.scroll && capture.scroll.Get() == entry.scroll) {
            capture.scroll.Reset();
            capture.dragging = false;
        }
    }
    // From a destructor the derived part is already gone: only OnDestroy may touch it.
    if (fireRelease && entry.button) entry.button->ReleaseAll(true);
}

std::vector<ComponentRef<UiButton>> UiSystem::ButtonSnapshot() const {
    std::vector<ComponentRef<UiButton>> buttons;
    for (const Entry& e : buttons_)
        if (e.button) buttons.emplace_back(e.object, e.button);
    return buttons;
}

// --- The pass: a tree of shown widgets, flattened into draw order ---------------------------

void UiSystem::BuildPass() {
    nodes_.clear();
    roots_.clear();
    nodeOf_.clear();
    items_.clear();
    for (const Entry& e : entries_) {
        if (!e.object.Get()) continue;
        GameObject& object = e.element->gameObject();
        if (object.IsBeingDestroyed() || !object.ActiveInHierarchy()) continue;
        if (e.scroll) e.scroll->SetNormalizedPosition(e.scroll->verticalNormalizedPosition);
        auto [it, added] = nodeOf_.try_emplace(&object, static_cast<int>(nodes_.size()));
        if (added) nodes_.push_back(Node{&object, {}, {}, -1});
        nodes_[static_cast<std::size_t>(it->second)].elements.push_back(e.element);
    }

    for (Node& node : nodes_)
        std::sort(node.elements.begin(), node.elements.end(),
                  [](const UiElement* a, const UiElement* b) { return a->serial_ < b->serial_; });
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        Node& node = nodes_[i];
        for (GameObject* p = node.object->transform().Parent(); p; p = p->transform().Parent())
            if (auto found = nodeOf_.find(p); found != nodeOf_.end()) {
                node.parent = found->second;
                break;
            }
        if (node.parent < 0)
            roots_.push_back(static_cast<int>(i));
        else
            nodes_[static_cast<std::size_t>(node.parent)].children.push_back(static_cast<int>(i));
    }

    auto drawsFirst = [this](int a, int b) {
        const UiElement* ea = nodes_[static_cast<std::size_t>(a)].elements.front();
        const UiElement* eb = nodes_[static_cast<std::size_t>(b)].elements.front();
        if (ea->order != eb->order) return ea->order < eb->order;
        return ea->serial_ < eb->serial_;
    };
    std::sort(roots_.begin(), roots_.end(), drawsFirst);
    for (Node& node : nodes_) std::sort(node.children.begin(), node.children.end(), drawsFirst);
    for (int root : roots_) Emit(root, {0, 0}, std::nullopt);
}

void UiSystem::Emit(int n, Vec2 origin, std::optional<Rect> clip) {
    const Node& node = nodes_[static_cast<std::size_t>(n)];
    auto place = [origin](Rect r) { return Rect{r.x + origin.x, r.y + origin.y, r.w, r.h}; };
    for (UiElement* e : node.elements)
        items_.push_back({ItemOp::Element, e, n, place(e->rect), clip});
    if (node.children.empty()) return;

    // Children sit on the object's first widget, moved by its offset (a scroll position).
    UiElement* primary = node.elements.front();
    Rect base = place(primary->rect);
    Vec2 offset = primary->ChildOffset();
    Vec2 childOrigin{base.x + offset.x, base.y + offset.y};
    const bool clips = primary->AsScrollView() != nullptr;
    std::optional<Rect> childClip = clip;
    if (clips) {
        childClip = clip ? Intersect(*clip, base) : base;
        items_.push_back({ItemOp::PushClip, nullptr, n, *childClip, childClip});
    }
    for (int child : node.children) Emit(child, childOrigin, childClip);
    if (clips) items_.push_back({ItemOp::PopClip, nullptr, n, *childClip, childClip});
}

int UiSystem::HitItem(Vec2 p) const {
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
        const Item& item = items_[static_cast<std::size_t>(i)];
        if (item.op != ItemOp::Element) continue;
        if (!item.element->raycastTarget || !item.element->enabled) continue;
        if (!item.screen.Contains(p) || (item.clip && !item.clip->Contains(p))) continue;
        return i;
    }
    return -1;
}

UiElement* UiSystem::HitTest(Vec2 refPos) {
    BuildPass();
    int hit = HitItem(refPos);
    return hit < 0 ? nullptr : items_[static_cast<std::size_t>(hit)].element;
}

std::vector<UiButton*> UiSystem::ReachableButtons() {
    BuildPass();
    std::vector<UiButton*> out;
    for (const Item& item : items_) {
        if (item.op != ItemOp::Element) continue;
        UiButton* b = item.element->AsButton();
        if (!b || !b->interactable) continue;
        const Rect r = item.screen;
        const int hit = HitItem({r.x + r.w / 2, r.y + r.h / 2});
        if (hit >= 0 && items_[static_cast<std::size_t>(hit)].element == b) out.push_back(b);
    }
    return out;
}

std::vector<UiButton*> UiSystem::Buttons() const {
    std::vector<UiButton*> out;
    for (const Entry& e : buttons_)
        if (e.button && e.object.Get()) out.push_back(e.button);
    return out;
}

std::vector<UiButton*> UiSystem::ButtonsInDrawOrder() {
    BuildPass();
    std::vector<UiButton*> out;
    for (const Item& item : items_)
        if (item.op == ItemOp::Element)
            if (UiButton* b = item.element->AsButton()) out.push_back(b);
    return out;
}

void UiSystem::DrawScreen(World& /*world*/, Painter& painter) {
    BuildPass();
    for (const Item& item : items_) {
        switch (item.op) {
            case ItemOp::Element:
                if (!item.element->enabled) break;
                if (item.clip && !Touches(*item.clip, item.screen)) break;  // scrolled away
                item.element->Draw(painter, item.screen);
                break;
            case ItemOp::PushClip:
                painter.PushClip(item.screen);
                break;
            case ItemOp::PopClip:
                painter.PopClip();
                break;
        }
    }
    navigator_.Draw(painter);
}

// --- Hidden and destroyed buttons let go -----------------------------------------------------

void UiSystem::Sweep() {
    for (auto& [id, capture] : captures_) {
        UiButton* b = capture.button.Get();
        if (!b || !b->IsShown()) {
            capture.button.Reset();
            capture.tapCandidate = false;
        }
        UiScrollView* s = capture.scroll.Get();
        if (!s || !s->IsShown()) {
            capture.scroll.Reset();
            capture.dragging = false;
        }
    }
    // A hidden button that holds nothing only forgets its taps (no callback can run), so the
    // usual frame needs no snapshot; one that must fire its release goes the careful way. A
    // button that is neither held nor touched has nothing to let go: its visibility is not
    // even asked, and with no such button at all the buttons are not walked.
    if (!engaged_) return;
    bool engaged = false, mustFire = false;
    for (const Entry& e : buttons_) {
        if (!e.object.Get()) continue;
        if (e.button->holders_.empty() && e.button->tapCandidates_ == 0) continue;
        engaged = true;
        if (e.button->IsShown()) continue;
        if (!e.button->holders_.empty()) {
            mustFire = true;
            break;
        }
        e.button->tapCandidates_ = 0;
    }
    engaged_ = engaged;
    if (!mustFire) return;
    for (const auto& ref : ButtonSnapshot()) {
        UiButton* b = ref.Get();
        if (b && !b->IsShown()) b->ReleaseAll(true);
    }
}

void UiSystem::PreRender(World& /*world*/, float /*alpha*/) {
    Sweep();
}

void UiSystem::ReleaseAll() {
    std::vector<std::pair<int, Capture>> ended(captures_.begin(), captures_.end());
    captures_.clear();
    for (auto& [id, capture] : ended) EndCapture(id, capture, false);
    for (const auto& ref : ButtonSnapshot())
        if (UiButton* b = ref.Get()) {
            for (auto& axis : b->axes_) axis.past = false;
            b->ReleaseAll(true);
        }
}

// --- Pointers ----------------------------------------------------------------------------

void UiSystem::PointerDown(int pointerId, Vec2 refPos) {
    Sweep();
    navigator_.visible = false;  // a finger or the mouse took over from the keys
    if (auto old = captures_.find(pointerId); old != captures_.end()) {
        Capture lost = old->second;  // its release never came: let go, no tap
        captures_.erase(old);
        EndCapture(pointerId, lost, false);
    }

    BuildPass();
    int hit = HitItem(refPos);
    if (hit < 0) return;

    // The hit widget handles the press, or the nearest parent that can. A button found first
    // may sit in a scroll view further up; a scroll view found first keeps the press.
    UiButton* button = nullptr;
    UiScrollView* scroll = nullptr;
    UiElement* hitElement = items_[static_cast<std::size_t>(hit)].element;
    if (UiButton* b = hitElement->AsButton()) button = b;
    if (UiScrollView* s = hitElement->AsScrollView()) scroll = s;
    for (int n = items_[static_cast<std::size_t>(hit)].node; n >= 0 && !scroll;
         n = nodes_[static_cast<std::size_t>(n)].parent) {
        for (UiElement* e : nodes_[static_cast<std::size_t>(n)].elements) {
            if (!button && e->AsButton()) button = e->AsButton();
            if (e->AsScrollView()) {
                scroll = e->AsScrollView();
                break;
            }
        }
    }

    Capture capture;
    capture.downPos = capture.lastPos = refPos;
    capture.scroll = RefTo(scroll);
    if (button && button->interactable && button->IsShown()) {
        capture.button = RefTo(button);
        capture.tapCandidate = scroll != nullptr;
        if (capture.tapCandidate) {
            ++button->tapCandidates_;
            engaged_ = true;
        }
    }
    if (!capture.button && !capture.scroll) return;
    captures_[pointerId] = capture;
    if (capture.button && !capture.tapCandidate &&
        button->AddHolder({UiButton::HolderKind::Pointer, pointerId}) && button->onDrag &&
        button->IsShown()) {
        const auto drag = button->onDrag;  // the handler may replace itself
        drag(pointerId, refPos);
    }
}

void UiSystem::PointerMove(int pointerId, Vec2 refPos) {
    auto it = captures_.find(pointerId);
    if (it == captures_.end()) return;
    Capture& c = it->second;
    if (UiButton* b = c.button.Get(); b && !c.tapCandidate && b->onDrag && b->IsShown()) {
        const auto drag = b->onDrag;
        drag(pointerId, refPos);
        return;
    }
    UiScrollView* scroll = c.scroll.Get();
    if (!scroll || !scroll->IsShown()) return;
    if (!c.dragging) {
        float dx = refPos.x - c.downPos.x, dy = refPos.y - c.downPos.y;
        if (dx * dx + dy * dy <= dragThreshold * dragThreshold) return;
        c.dragging = true;
        if (c.tapCandidate) {  // a drag, not a tap: the button never fires
            if (UiButton* b = c.button.Get(); b && b->tapCandidates_ > 0) --b->tapCandidates_;
            c.tapCandidate = false;
            c.button.Reset();
        }
        c.lastPos = c.downPos;  // the content follows from where the pointer went down
    }
    scroll->ScrollByPixels(refPos.y - c.lastPos.y);
    c.lastPos = refPos;
}

void UiSystem::PointerUp(int pointerId, Vec2 refPos) {
    Sweep();
    PointerMove(pointerId, refPos);  // a release far from the press is a drag
    auto it = captures_.find(pointerId);
    if (it == captures_.end()) return;
    Capture capture = it->second;
    captures_.erase(it);
    EndCapture(pointerId, capture, true);
}

void UiSystem::EndCapture(int pointerId, Capture capture, bool allowTap) {
    UiButton* b = capture.button.Get();
    if (!b) return;
    const UiButton::Holder holder{UiButton::HolderKind::Pointer, pointerId};
    if (!capture.tapCandidate) {
        b->RemoveHolder(holder);
        return;
    }
    if (b->tapCandidates_ > 0) --b->tapCandidates_;
    if (allowTap && b->AddHolder(holder)) b->RemoveHolder(holder);
}

void UiSystem::Wheel(Vec2 refPos, float dy) {
    BuildPass();
    int hit = HitItem(refPos);
    if (hit < 0) return;
    for (int n = items_[static_cast<std::size_t>(hit)].node; n >= 0;
         n = nodes_[static_cast<std::size_t>(n)].parent)
        for (UiElement* e : nodes_[static_cast<std::size_t>(n)].elements) {
            if (UiButton* b = e->AsButton(); b && b->onWheel && b->interactable) {
                const auto wheel = b->onWheel;
                wheel(dy);
                return;
            }
            if (UiScrollView* s = e->AsScrollView()) {
                s->ScrollByPixels(dy * s->wheelStep);
                return;
            }
        }
}

// --- Keys and pads -------------------------------------------------------------------------

namespace {

struct NavKey {
    Key key;
    enum { Move, Submit, Cancel } action;
    NavMove move;
};
constexpr NavKey kNavKeys[] = {
    {Key::Up, NavKey::Move, NavMove::Up},
    {Key::Down, NavKey::Move, NavMove::Down},
    {Key::Left, NavKey::Move, NavMove::Left},
    {Key::Right, NavKey::Move, NavMove::Right},
    {Key::Tab, NavKey::Move, NavMove::Next},
    {Key::Enter, NavKey::Submit, NavMove::Next},
    {Key::Escape, NavKey::Cancel, NavMove::Next},
    {Key::AppBack, NavKey::Cancel, NavMove::Next},
    {Key::Backspace, NavKey::Cancel, NavMove::Next},
};

}  // namespace

// A binding counts while its button can be seen: one under a dialog's cover leaves the key to
// the dialog's focus (arrows walk a pause box while the walk buttons lie under it).
bool UiSystem::KeyIsBound(Key key) const {
    for (const Entry& e : buttons_)
        if (e.button && e.object.Get() &&
            std::find(e.button->keys_.begin(), e.button->keys_.end(), key) !=
                e.button->keys_.end() &&
            navigator_.IsUncovered(*e.button))
            return true;
    return false;
}

bool UiSystem::PadButtonIsBound(GamepadButton button) const {
    for (const Entry& e : buttons_)
        if (e.button && e.object.Get() &&
            std::find(e.button->padButtons_.begin(), e.button->padButtons_.end(), button) !=
                e.button->padButtons_.end() &&
            navigator_.IsUncovered(*e.button))
            return true;
    return false;
}

bool UiSystem::PadAxisIsBound(GamepadAxis axis) const {
    for (const Entry& e : buttons_)
        if (e.button && e.object.Get() && !e.button->axes_.empty() &&
            navigator_.IsUncovered(*e.button))
            for (const auto& binding : e.button->axes_)
                if (binding.axis == axis) return true;
    return false;
}

std::vector<ComponentRef<UiButton>> UiSystem::BindingTakers() {
    std::vector<ComponentRef<UiButton>> out;
    BuildPass();  // once for all buttons, not once per button
    for (const auto& ref : ButtonSnapshot())
        if (const UiButton* b = ref.Get(); b && navigator_.UncoveredInPass(*b)) out.push_back(ref);
    return out;
}

namespace {

bool Takes(const std::vector<ComponentRef<UiButton>>& takers, const UiButton* b) {
    return std::any_of(takers.begin(), takers.end(), [b](const auto& r) { return r.Get() == b; });
}

}  // namespace

void UiSystem::ProcessKeyBindings(World& world) {
    Sweep();
    const Input& input = world.input();
    // Most frames touch no key. With none held, pressed or released now, and none held at the
    // last full pass (which let every key holder go), there is nothing to press, release or
    // navigate.
    if (!input.AnyKeyActivity() && !keysHeldAtLastPass_) {
        navigator_.Refresh();
        return;
    }
    keysHeldAtLastPass_ = input.AnyKeyHeld();
    // Decided before the bindings run: a binding may open a panel whose buttons bind the key.
    // Only a button a tap could reach takes its keys: nothing is pressed through a dialog or ad.
    // Most frames press no bound key, and then the pass need not be built for it.
    const std::vector<ComponentRef<UiButton>> buttons = ButtonSnapshot();
    const bool boundKeyDown = std::any_of(buttons.begin(), buttons.end(), [&](const auto& ref) {
        const UiButton* b = ref.Get();
        return b && std::any_of(b->keys_.begin(), b->keys_.end(),
                                [&](Key key) { return input.GetKeyDown(key); });
    });
    const auto takers = boundKeyDown ? BindingTakers() : std::vector<ComponentRef<UiButton>>{};
    struct Pending {
        const NavKey* nav;
        bool down, up;
    };
    std::vector<Pending> navigation;
    // A shown focus takes Enter even where a button binds it: the player chose that button.
    const bool enterDown = input.GetKeyDown(Key::Enter);
    if (enterDown) enterToFocus_ = FocusTakesSubmit();
    for (const NavKey& nav : kNavKeys) {
        const bool down = input.GetKeyDown(nav.key), up = input.GetKeyUp(nav.key);
        const bool toFocus = nav.key == Key::Enter && enterToFocus_;
        if ((down || up) && (toFocus || !KeyIsBound(nav.key)))
            navigation.push_back({&nav, down, up});
    }
    const bool skipEnterBinding = enterDown && enterToFocus_;
    for (const auto& ref : buttons) {
        UiButton* b = ref.Get();
        if (!b) continue;
        for (std::size_t i = 0; i < b->keys_.size(); ++i) {
            const Key key = b->keys_[i];
            const UiButton::Holder holder{UiButton::HolderKind::Key, static_cast<int>(key)};
            // Up before down: a key released and pressed again within the frame re-presses;
            // one pressed and released within the frame is a tap.
            if (input.GetKeyUp(key)) b->RemoveHolder(holder);
            if (input.GetKeyDown(key) && !(key == Key::Enter && skipEnterBinding) &&
                Takes(takers, b))
                b->AddHolder(holder);
            if (!input.GetKey(key)) b->RemoveHolder(holder);
        }
    }
    navigator_.Refresh();
    for (const Pending& p : navigation) {
        switch (p.nav->action) {
            case NavKey::Move:
                if (p.down) navigator_.Move(p.nav->move);
                break;
            case NavKey::Submit:
                if (p.up) navigator_.Submit(false);
                if (p.down) navigator_.Submit(true);
                if (p.down && !input.GetKey(p.nav->key)) navigator_.Submit(false);
                break;
            case NavKey::Cancel:
                if (p.up) navigator_.Cancel(false);
                if (p.down) navigator_.Cancel(true);
                if (p.down && !input.GetKey(p.nav->key)) navigator_.Cancel(false);
                break;
        }
    }
}

void UiSystem::Navigate(NavMove move, bool down) {
    if (!down) return;
    navigator_.Refresh();
    navigator_.Move(move);
}

bool UiSystem::FocusTakesSubmit() const {
    const UiButton* b = navigator_.Focused();
    return navigator_.visible && b && navigator_.IsReachable(*b);
}

void UiSystem::PadButton(GamepadButton button, bool down) {
    Sweep();
    const UiButton::Holder holder{UiButton::HolderKind::PadButton, static_cast<int>(button)};
    if (!down)  // a button covered since it was pressed still lets go
        for (const auto& ref : ButtonSnapshot())
            if (UiButton* b = ref.Get()) b->RemoveHolder(holder);
    if (button == GamepadButton::South) {
        if (down) padSubmitToFocus_ = FocusTakesSubmit();
        if (padSubmitToFocus_) {
            navigator_.Submit(down);
            return;
        }
    }
    if (!PadButtonIsBound(button)) {
        navigator_.Refresh();
        switch (button) {
            case GamepadButton::DpadUp:
                Navigate(NavMove::Up, down);
                return;
            case GamepadButton::DpadDown:
                Navigate(NavMove::Down, down);
                return;
            case GamepadButton::DpadLeft:
                Navigate(NavMove::Left, down);
                return;
            case GamepadButton::DpadRight:
                Navigate(NavMove::Right, down);
                return;
            case GamepadButton::South:
                navigator_.Submit(down);
                return;
            case GamepadButton::East:
            case GamepadButton::Back:
                navigator_.Cancel(down);
                return;
            default:
                break;
        }
    }
    if (!down) return;
    for (const auto& ref : BindingTakers()) {
        UiButton* b = ref.Get();
        if (b &&
            std::find(b->padButtons_.begin(), b->padButtons_.end(), button) != b->padButtons_.end())
            b->AddHolder(holder);
    }
}

void UiSystem::PadAxis(GamepadAxis axis, float value) {
    Sweep();
    if ((axis == GamepadAxis::LeftX || axis == GamepadAxis::LeftY) && !PadAxisIsBound(axis)) {
        // One step each time the stick passes the press threshold, like a d-pad press.
        float& last = axis == GamepadAxis::LeftX ? stickX_ : stickY_;
        const bool x = axis == GamepadAxis::LeftX;
        if (value > axisPressThreshold && last <= axisPressThreshold)
            Navigate(x ? NavMove::Right : NavMove::Down, true);
        if (value < -axisPressThreshold && last >= -axisPressThreshold)
            Navigate(x ? NavMove::Left : NavMove::Up, true);
        last = value;
    }
    // Releases first, then presses: a stick swung straight from one side to the other lets go
    // of the first button before it holds the second, so the second's press is the last word.
    const auto takers = BindingTakers();
    for (bool pressing : {false, true}) {
        for (const auto& ref : ButtonSnapshot()) {
            UiButton* b = ref.Get();
            if (!b) continue;
            // Indexed: a callback may add bindings.
            for (std::size_t i = 0; i < b->axes_.size(); ++i) {
                UiButton::AxisBinding& binding = b->axes_[i];
                if (binding.axis != axis) continue;
                const float along = value * binding.direction;
                const UiButton::Holder holder{UiButton::HolderKind::PadAxis,
                                              UiButton::AxisHolderId(binding)};
                if (pressing && !binding.past && along > axisPressThreshold && Takes(takers, b)) {
                    binding.past = true;
                    b->AddHolder(holder);
                } else if (!pressing && binding.past && along < axisReleaseThreshold) {
                    binding.past = false;
                    b->RemoveHolder(holder);
                }
            }
        }
    }
}

}  // namespace ember
