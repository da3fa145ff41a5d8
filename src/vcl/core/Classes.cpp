/*
 * Keeps components in an ownership tree and lets unrelated components hear of each other's end.
 * The constructor links a component into its owner. The destructor first notifies every component
 * registered through FreeNotification, then deletes the owned components, and finally leaves its
 * own owner. Links of both kinds are raw pointers recorded on both sides, so each change here
 * updates the two ends together.
 */
#include "vcl/Classes.h"

#include <algorithm>

namespace vcl {

TComponent* TPublished::CreateMember(const std::string& name, TComponent* owner) const {
    const auto it = members_.find(name);
    return it == members_.end() ? nullptr : it->second(owner);
}

// The result points into the map, so it is usable only while this object and that entry exist.
const std::any* TPublished::FindHandler(const std::string& name) const {
    const auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

// A component created inside a designing owner starts in that state too, without a call to
// SetDesigning.
TComponent::TComponent(TComponent* AOwner) {
    if (AOwner != nullptr) {
        if (AOwner->state_.Contains(csDesigning)) {
            state_.Include(csDesigning);
        }
        AOwner->Insert(this);
    }
}

TComponent::~TComponent() {
    state_.Include(csDestroying);
    // Tell everyone who asked; they forget their references to us.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        // The entry is taken off both lists before the call, so the loop ends even if the other
        // side reacts by calling RemoveFreeNotification.
        freeNotifies_.pop_back();
        auto& theirs = other->freeNotifies_;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        other->Notification(this, opRemove);
    }
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // Remove clears the child's owner_, so its destructor skips the step of leaving its owner.
        // Children go in reverse order of insertion.
        Remove(last);
        delete last;
    }
    if (owner_ != nullptr) {
        owner_->Remove(this);
    }
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    for (TComponent* c : components_) {
        if (c->Name() == name) {
            return c;
        }
    }
    return nullptr;
}

void TComponent::SetDesigning(bool designing) {
    if (designing) {
        state_.Include(csDesigning);
    } else {
        state_.Exclude(csDesigning);
    }
    for (TComponent* c : components_) {
        c->SetDesigning(designing);
    }
}

// Registration is mutual, so whichever of the two dies first informs the other. Asking twice
// leaves one entry, hence one notification.
void TComponent::FreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent == this) {
        return;
    }
    auto add = [](std::vector<TComponent*>& list, TComponent* c) {
        if (std::find(list.begin(), list.end(), c) == list.end()) {
            list.push_back(c);
        }
    };
    add(freeNotifies_, AComponent);
    add(AComponent->freeNotifies_, this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr) {
        return;
    }
    auto drop = [](std::vector<TComponent*>& list, TComponent* c) {
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
    };
    drop(freeNotifies_, AComponent);
    drop(AComponent->freeNotifies_, this);
}

bool TComponent::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Name" && value.kind == TFormValue::String) {
        name_ = value.text;
        return true;
    }
    return false;
}

bool TComponent::SetEvent(const std::string&, const std::any&) {
    return false;
}

void TComponent::DefinePublished(TPublished&) {}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::Insert(TComponent* component) {
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::Remove(TComponent* component) {
    components_.erase(std::remove(components_.begin(), components_.end(), component),
                      components_.end());
    component->owner_ = nullptr;
}

}  // namespace vcl
