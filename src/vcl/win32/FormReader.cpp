// Implements vcl/Forms.h: builds a form's components from its form
// description, an RCDATA resource of the program. Each object becomes the
// form's published member of that name, its properties are set by name and
// its events bound to the form's published handlers.
#include <string>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/FormParser.h"
#include "vcl/win32/Resources.h"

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
    FormReader(TForm& form, std::string resourceFolder)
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
        auto* control = dynamic_cast<TControl*>(component);
        auto* parentControl = dynamic_cast<TWinControl*>(&parent);
        if (control != nullptr && parentControl != nullptr) {
            control->SetParent(parentControl);
        }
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

    TForm& form_;
    std::string resourceFolder_;
    TPublished published_;
    std::vector<TComponent*> read_;
};

}  // namespace

void TForm::ReadFormDescription(const std::string& resource) {
    const std::vector<std::uint8_t> bytes = ResourceBytes(resource);
    const FormObject root = ParseFormDescription(std::string(bytes.begin(), bytes.end()));
    // The files it names are resources of the program as well.
    FormReader(*this, std::string()).Read(root);
}

}  // namespace vcl
