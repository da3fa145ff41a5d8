#include "vcl/core/FormDescriptionReader.h"

#include <vector>

#include "vcl/SysUtils.h"
#include "vcl/core/FormDescriptionParser.h"

namespace vcl {

namespace {

bool IsEventName(const std::string& name) {
    return name.size() > 2 && name[0] == 'O' && name[1] == 'n' && name[2] >= 'A' && name[2] <= 'Z';
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class FormReader {
  public:
    FormReader(TComponent& form, std::string resourceFolder)
        : form_(form), resourceFolder_(std::move(resourceFolder)) {
        form_.DefinePublished(published_);
    }

    void Read(const FormObject& root) {
        if (root.className != form_.ClassName()) {
            Fail(root.name, "Class " + root.className + " does not match " + form_.ClassName());
        }
        form_.SetName(root.name);
        ApplyProperties(form_, root);
        for (const FormObject& child : root.children) {
            ReadChild(child, form_);
        }
        for (TComponent* component : read_) {
            component->Loaded();
        }
        form_.Loaded();
    }

  private:
    [[noreturn]] static void Fail(const std::string& where, const std::string& message) {
        throw EReadError("Error reading " + where + ": " + message);
    }

    void ReadChild(const FormObject& object, TComponent& parent) {
        const std::string where = form_.Name() + "." + object.name;
        TComponent* component = published_.CreateMember(object.name, &form_);
        if (component == nullptr) {
            Fail(where, "Field " + object.name + " does not exist");
        }
        if (component->ClassName() != object.className) {
            Fail(where, "Class " + object.className + " does not match " + component->ClassName());
        }
        component->SetName(object.name);
        component->SetParentComponent(&parent);
        ApplyProperties(*component, object);
        read_.push_back(component);
        for (const FormObject& child : object.children) {
            ReadChild(child, *component);
        }
    }

    void ApplyProperties(TComponent& component, const FormObject& object) {
        for (const FormProperty& property : object.properties) {
            const std::string where = object.name + "." + property.name;
            bool known = false;
            try {
                known = IsEventName(property.name) && property.value.kind == TFormValue::Identifier
                            ? BindEvent(component, property, where)
                            : SetProperty(component, property);
            } catch (const EReadError& e) {
                if (e.Message().rfind("Error reading ", 0) == 0) {
                    throw;
                }
                Fail(where, e.Message());
            } catch (const Exception& e) {
                Fail(where, e.Message());
            }
            if (!known) {
                Fail(where, "Property " + property.name + " does not exist");
            }
        }
    }

    bool BindEvent(TComponent& component, const FormProperty& property, const std::string& where) {
        const std::any* handler = published_.FindHandler(property.value.text);
        if (handler == nullptr) {
            Fail(where, "Method " + property.value.text + " does not exist");
        }
        return component.SetEvent(property.name, *handler);
    }

    // Files named by X.Resource properties live in the resource folder.
    bool SetProperty(TComponent& component, const FormProperty& property) {
        if (EndsWith(property.name, ".Resource") && property.value.kind == TFormValue::String) {
            TFormValue value = property.value;
            value.text = resourceFolder_ + value.text;
            return component.SetProperty(property.name, value);
        }
        return component.SetProperty(property.name, property.value);
    }

    TComponent& form_;
    std::string resourceFolder_;
    TPublished published_;
    std::vector<TComponent*> read_;
};

}  // namespace

void ReadFormDescriptionText(TComponent& form, const std::string& text,
                             const std::string& resourceFolder) {
    FormReader(form, resourceFolder).Read(ParseFormDescription(text));
}

}  // namespace vcl
