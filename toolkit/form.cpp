#include "toolkit/form.h"

#include "toolkit/toolkit.h"

namespace tk {

Form::Form(Toolkit& toolkit, FormStyle style) : toolkit_(toolkit), style_(std::move(style)) {}

Form::~Form() = default;

Timer& Form::addTimer(std::wstring name, int intervalMs) {
    timers_.push_back(std::make_unique<Timer>(toolkit_.timers(), std::move(name), intervalMs));
    return *timers_.back();
}

void Form::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Drops a press in progress, so enabling the form again before the release yields no click.
    if (!e) pressed_ = nullptr;
    notifyChanged(nullptr);
}

void Form::setBusyReason(std::wstring reason) {
    if (busyReason_ == reason) return;
    busyReason_ = std::move(reason);
    notifyChanged(nullptr);
}

void Form::setOuterHeight(int twips) {
    outerHeight_ = twips;
    notifyChanged(nullptr);
}

void Form::setPointer(Pointer p) {
    if (pointer_ == p) return;
    pointer_ = p;
    notifyChanged(nullptr);
}

void Form::show() {
    if (!loaded_) {
        // Set before the handler runs, so a show() called from onLoad does not load a second time.
        loaded_ = true;
        host_ = toolkit_.createHost(*this);
        if (onLoad) onLoad();
    }
    shown_ = true;
    if (host_) host_->show();
}

void Form::close() {
    shown_ = false;
    pressed_ = nullptr;
    host_.reset();
}

std::intptr_t Form::handle() const { return host_ ? host_->handle() : 0; }

Control* Form::hitTest(int x, int y) const {
    for (const auto& c : controls_) {
        if (c->visible() && c->rect().contains(x, y)) return c.get();
    }
    return nullptr;
}

void Form::mouseDown(int x, int y) {
    if (!enabled_) return;
    Control* c = hitTest(x, y);
    pressed_ = c;
    if (c && !c->windowed() && c->onMouseDown) c->onMouseDown(c->index());
}

void Form::mouseUp(int x, int y) {
    Control* pressed = pressed_;
    // Cleared before the handlers and the enabled check, so no release can use an old press.
    pressed_ = nullptr;
    if (!enabled_) return;
    Control* c = hitTest(x, y);
    if (!c || c->windowed()) return;
    if (c->onMouseUp) c->onMouseUp(c->index());
    if (c == pressed && c->onClick) c->onClick(c->index());
}

void Form::closeRequested() {
    if (onCloseRequest) onCloseRequest();
}

bool Form::endSessionQueried(bool critical) { return onEndSessionQuery ? onEndSessionQuery(critical) : true; }

void Form::notifyChanged(Control* control) {
    if (!host_) return;
    if (control) host_->controlChanged(*control);
    else host_->formChanged();
}

}  // namespace tk
