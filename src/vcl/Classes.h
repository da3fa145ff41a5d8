// Objects, components with ownership, events and the published-member table.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vcl {

class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
    virtual std::string ClassName() const { return "TObject"; }
};

class TPersistent : public TObject {
  public:
    std::string ClassName() const override { return "TPersistent"; }
};

// An event: a bound method, unassigned while empty. The raiser passes itself as Sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TComponentStateFlag : std::uint32_t {
    csLoading = 1u << 0,
    csDesigning = 1u << 1,
    csDestroying = 1u << 2,
};

class TComponentState {
  public:
    bool Contains(TComponentStateFlag flag) const { return (bits_ & flag) != 0; }
    void Include(TComponentStateFlag flag) { bits_ |= flag; }
    void Exclude(TComponentStateFlag flag) { bits_ &= ~static_cast<std::uint32_t>(flag); }

  private:
    std::uint32_t bits_ = 0;
};

enum TOperation { opInsert, opRemove };

// A property value as a form description writes it.
struct TFormValue {
    enum Kind { Integer, String, Identifier, Set, Binary, List };
    Kind kind = Integer;
    std::int64_t integer = 0;
    std::string text;                 // String and Identifier
    std::vector<std::string> items;   // Set (identifiers) and List (strings)
    std::vector<std::uint8_t> bytes;  // Binary
};

class TComponent;

// The published members and handlers of a class: what a form description may
// name. Members are created by their own class; handlers are bound methods kept
// type-erased and checked by the component that receives them.
class TPublished {
  public:
    template <class T>
    void Member(const std::string& name, T*& field) {
        members_[name] = [&field](TComponent* owner) -> TComponent* {
            field = new T(owner);
            return field;
        };
    }
    template <class Event>
    void Handler(const std::string& name, Event handler) {
        handlers_[name] = std::any(std::move(handler));
    }
    // Publishes the form's method as the event its parameters make:
    // TNotifyEvent for (TObject*), TMouseEvent for a button's, and so on.
    template <class Form, class... Args>
    void Handler(const std::string& name, Form* form, void (Form::*method)(Args...)) {
        Handler(name, std::function<void(Args...)>([form, method](Args... args) {
                    (form->*method)(std::forward<Args>(args)...);
                }));
    }

    // Creates the member of that name, owned by owner; null when there is none.
    TComponent* CreateMember(const std::string& name, TComponent* owner) const;
    const std::any* FindHandler(const std::string& name) const;

  private:
    std::map<std::string, std::function<TComponent*(TComponent*)>> members_;
    std::map<std::string, std::any> handlers_;
};

// A component: owned by its owner, which destroys it; owns the components
// created with it as owner and destroys them, last created first.
class TComponent : public TPersistent {
  public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    std::string ClassName() const override { return "TComponent"; }

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }
    TComponent* FindComponent(const std::string& name) const;

    const TComponentState& ComponentState() const { return state_; }
    // Marks the component (and the components it owns later) as living in a designer.
    void SetDesigning(bool designing);

    // Asks to be told (Notification with opRemove) when AComponent is destroyed.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // Property and event setting by name, for the form reader. Each class
    // answers for its own names and hands the rest to its base; false when
    // no class knows the name.
    virtual bool SetProperty(const std::string& name, const TFormValue& value);
    virtual bool SetEvent(const std::string& name, const std::any& handler);
    // The members and handlers this class publishes (forms override it).
    virtual void DefinePublished(TPublished& published);
    // Places the component on Value, as the form reader does for each object
    // inside another; components with no place on a form ignore it.
    virtual void SetParentComponent(TComponent* Value) { (void)Value; }
    // Called once the form reader has set every property.
    virtual void Loaded() {}

  protected:
    virtual void Notification(TComponent* AComponent, TOperation Operation);

  private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);

    TComponent* owner_ = nullptr;
    std::string name_;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    TComponentState state_;
};

}  // namespace vcl
