/*
 * Draws images and labels, estimates and breaks text without a font, keeps click listeners, and
 * turns the pointer into button calls. All text functions step through UTF-8 with one decoder and
 * add up one width table, so wrapping, cutting and shrinking agree. Canvas groups register
 * themselves with the UI system on creation; hit tests and button checks then look them up node by
 * node. A press stores a handle to its button, and the release, often some frames later, reads it
 * back to decide on the click.
 */
#include "engine/ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace engine {

void Image::draw(DrawList& list) const {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    // The rectangle is drawn about its centre, so a partial one is shifted to keep the left edge
    // still: size 4 at fill 0.25 gives width 1 centred at -1.5, spanning -2 to -1.
    float width = size.x * fill;
    list.rect(node().worldMatrix(), {(width - size.x) * 0.5f, 0}, {width, size.y}, color, layer, cornerRadius);
}

bool Image::contains(Vec2 world) const {
    // Testing in the node's own space lets one axis-aligned check serve a rotated or scaled image.
    // The edges count as inside, and a negative size works like a positive one.
    Vec2 local = node().inverseTransformPoint(world);
    return std::fabs(local.x) <= std::fabs(size.x) * 0.5f && std::fabs(local.y) <= std::fabs(size.y) * 0.5f;
}

namespace {

// The code point that starts at `i`, and `i` moved past it.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. E3 80 81 gives 3, then 0xC0, then 0x3001. Bytes are not validated, and a sequence cut
    // off by the end of the text yields what was read so far. `i` must be inside the text on
    // entry.
    uint32_t code = lead < 0x80 ? lead : lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length && i + k < text.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i = std::min(text.size(), i + length);
    return code;
}

float CodePointWidth(uint32_t code) {
    // The marks that steer a line's direction take no room.
    if (code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069))
        return 0;
    if (code < 0x80) {
        const char c = static_cast<char>(code);
        if (std::string_view(" .,:;!|'`il").find(c) != std::string_view::npos) return 0.24f;
        if (std::string_view("ftrjI()[]1-*\"").find(c) != std::string_view::npos) return 0.36f;
        if (std::string_view("MWm@w#GHX").find(c) != std::string_view::npos) return 0.74f;
        return 0.56f;
    }
    if (code >= 0x0600 && code < 0x0700) return 0.45f;  // Arabic letters join, narrower than Latin ones
    if ((code >= 0x2E80 && code < 0xA000) || (code >= 0xFF00 && code < 0xFFF0)) return 1.0f;  // CJK: a square each
    return 0.6f;
}

// Chinese is written without spaces: a line may break before or after any of its characters.
bool WrittenWithoutSpaces(uint32_t code) {
    return (code >= 0x2E80 && code < 0xA000) || (code >= 0xF900 && code < 0xFB00) || (code >= 0xFF00 && code < 0xFFF0);
}

// Closing marks stay at the end of the line before; opening ones with what they open.
bool NeverStartsALine(uint32_t code) {
    return std::u32string_view(U"\u3001\u3002\uFF0C\uFF1A\uFF1B\uFF01\uFF1F\uFF09\u300B\u300D\u300F\u3011,.:;!?)")
               .find(static_cast<char32_t>(code)) != std::u32string_view::npos;
}
bool NeverEndsALine(uint32_t code) {
    return std::u32string_view(U"\uFF08\u300A\u300C\u300E\u3010(").find(static_cast<char32_t>(code)) !=
           std::u32string_view::npos;
}

}  // namespace

float TextWidthEstimate(std::string_view text) {
    float width = 0;
    for (size_t i = 0; i < text.size();) width += CodePointWidth(NextCodePoint(text, i));
    return width;
}

std::vector<std::string> WrapToWidth(std::string_view text, float width) {
    // Pieces no line breaks inside, each with whether a space stood before it.
    struct Piece {
        std::string_view text;
        bool afterSpace;
    };
    std::vector<Piece> pieces;
    size_t start = 0;
    bool afterSpace = false;
    uint32_t previous = ' ';
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const uint32_t code = NextCodePoint(text, i);
        if (code == ' ') {
            // Two spaces in a row, or one at the start, give an empty piece, so double spaces
            // survive inside a line.
            pieces.push_back({text.substr(start, at - start), afterSpace});
            start = i;
            afterSpace = true;
        } else if (at > start && (WrittenWithoutSpaces(previous) || WrittenWithoutSpaces(code)) &&
                   !NeverStartsALine(code) && !NeverEndsALine(previous)) {
            pieces.push_back({text.substr(start, at - start), afterSpace});
            start = at;
            afterSpace = false;
        }
        previous = code;
    }
    pieces.push_back({text.substr(start), afterSpace});
    std::vector<std::string> lines;
    std::string line;
    for (const Piece& piece : pieces) {
        std::string longer = line;
        if (!line.empty() && piece.afterSpace) longer += ' ';
        longer += piece.text;
        if (!line.empty() && TextWidthEstimate(longer) > width) {
            lines.push_back(line);
            // The piece that opens a new line drops the space before it. It is not measured by
            // itself, which is how an overlong word gets its own line.
            longer = std::string(piece.text);
        }
        line = std::move(longer);
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string CutToWidth(std::string_view text, float width, std::string_view ending) {
    if (TextWidthEstimate(text) + TextWidthEstimate(ending) <= width) return std::string(text) + std::string(ending);
    // The default ending measures 4 * 0.24 = 0.96, so width 3 leaves 2.04: "abcdef" keeps three
    // letters (1.68), as a fourth would make 2.24. If the ending alone is too wide, room is
    // negative and only the ending is returned.
    const float room = width - TextWidthEstimate(ending);
    size_t end = 0;
    float used = 0;
    for (size_t i = 0; i < text.size();) {
        used += CodePointWidth(NextCodePoint(text, i));
        if (used > room) break;
        // `i` is already past the character just measured, so `end` moves only once that character
        // is known to fit.
        end = i;
    }
    return std::string(text.substr(0, end)) + std::string(ending);
}

float Text::shownSize() const {
    if (maxWidth <= 0 || text.empty()) return fontSize;
    const float wide = TextWidthEstimate(text) * fontSize;
    return wide > maxWidth ? fontSize * maxWidth / wide : fontSize;
}

void Text::draw(DrawList& list) const {
    if (text.empty()) return;
    list.text(node().worldMatrix(), {0, 0}, text, shownSize(), bold, color, layer, direction);
}

void ClickEvent::addSceneListener(Listener listener) {
    // Calling an empty std::function throws, so empty ones are turned away here and invoke needs
    // no check.
    if (listener) sceneListeners_.push_back(std::move(listener));
}

void ClickEvent::addListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void ClickEvent::removeAllListeners() { listeners_.clear(); }

void ClickEvent::invoke() {
    // A listener may add or remove listeners (or hide the popup it sits on); this click
    // still reaches the ones that were there when it happened.
    std::vector<Listener> calls = sceneListeners_;
    // These are copies, so a listener that changes its own captured values loses the change after
    // the call.
    calls.insert(calls.end(), listeners_.begin(), listeners_.end());
    for (auto& call : calls) call();
}

void CanvasGroup::onCreated() { world().ui().addGroup(*this); }

void CanvasGroup::onDestroyed() { world().ui().removeGroup(*this); }

bool Button::isInteractable() const {
    if (!interactable_) return false;
    const UiSystem& ui = world().ui();
    for (const Node* n = &node(); n; n = n->parent())
        if (const CanvasGroup* group = ui.groupOn(*n); group && !group->interactable) return false;
    return true;
}

void Button::onPointerClick() {
    if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

// World's constructor creates this while the world is still being built, so only the address is
// taken.
UiSystem::UiSystem(World& world) : world_(&world) {}

const CanvasGroup* UiSystem::groupOn(const Node& node) const {
    // A linear search, run for each node visited by the draw and hit walks, so its cost is nodes
    // times groups. If a node has two enabled groups, the first one added wins.
    for (auto& h : groups_)
        if (const CanvasGroup* g = h.get(); g && &g->node() == &node && g->enabled()) return g;
    return nullptr;
}

void UiSystem::addGroup(CanvasGroup& group) { groups_.push_back(group.handle<CanvasGroup>()); }

void UiSystem::removeGroup(CanvasGroup& group) {
    std::erase_if(groups_, [&group](const Handle<CanvasGroup>& h) { return !h || h.get() == &group; });
}

namespace {

// Walks the UI in drawing order, keeping the last image on the highest layer under the point.
void HitWalk(const Node& node, Vec2 point, const UiSystem& ui, Image*& best) {
    if (!node.activeSelf()) return;
    if (const CanvasGroup* group = ui.groupOn(node); group && (!group->blocksRaycasts || group->alpha <= 0)) return;
    for (auto& c : node.components()) {
        auto* image = Component::As<Image>(c.get());
        if (!image || !image->enabled() || !image->created() || !image->raycastTarget) continue;
        // `>=` lets a later image win a tie: with layers 5, 3, 5 under the point, the third is
        // kept. This relies on visiting components before children, as the draw walk does.
        if ((!best || image->layer >= best->layer) && image->contains(point)) best = image;
    }
    for (size_t i = 0; i < node.childCount(); ++i) HitWalk(*node.child(i), point, ui, best);
}

}  // namespace

Image* UiSystem::hitTest(Vec2 world) const {
    Image* best = nullptr;
    for (size_t s = 0; s < world_->sceneCount(); ++s) {
        Scene* scene = world_->sceneAt(s);
        if (scene->dormant()) continue;
        for (size_t r = 0; r < scene->rootCount(); ++r) HitWalk(*scene->root(r), world, *this, best);
    }
    return best;
}

Vec2 UiSystem::pointerWorld() const {
    Vec2 screen = world_->input().screenPosition();
    return world_->camera().screenToWorld({screen.x, screen.y, 0}).xy();
}

bool UiSystem::pointerOverUi() const { return world_->input().pressedThisFrame() && hitTest(pointerWorld()); }

Button* UiSystem::buttonOf(Image* image) {
    if (!image) return nullptr;
    Button* button = image->node().getComponentInParent<Button>();
    // A disabled button gives null rather than a search further down, so its image still swallows
    // the press.
    return button && button->isActiveAndEnabled() ? button : nullptr;
}

void UiSystem::dispatchPointer() {
    Input& input = world_->input();
    if (input.pressedThisFrame()) {
        // Cleared first, so a press that misses every button leaves no earlier one held.
        pressed_ = Handle<Button>();
        if (Button* button = buttonOf(hitTest(pointerWorld()))) {
            pressed_ = button->handle<Button>();
            button->onPointerDown();
        }
    }
    if (input.releasedThisFrame()) {
        Button* button = pressed_.get();
        // Cleared before the handlers run, so they already see no pressed button. The handle reads
        // null if the button was destroyed while held.
        pressed_ = Handle<Button>();
        if (!button || !button->isActiveAndEnabled()) return;
        // Judged before the up handler runs, so a pressed button that shrinks back on release
        // still counts a release near its edge.
        const bool over = buttonOf(hitTest(pointerWorld())) == button;
        button->onPointerUp();
        // Checked again because the up handler may have disabled the button. A destroy it requests
        // waits for the later destroy phase, so the pointer still holds here.
        if (over && button->isActiveAndEnabled()) button->onPointerClick();
    }
}

}  // namespace engine
