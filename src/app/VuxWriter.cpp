// The program's entry point.
#include "app/MainFrm.h"
#include "vcl/Forms.h"

using namespace vcl;

// The lambda creates the main form before entering Run; main's exit code is whatever
// RunApplication returns.
int main(int argc, char* argv[]) {
    return RunApplication(argc, argv, [] {
        Application->Initialize();
        Application->SetTitle("VUX Writer");
        Application->CreateForm(MainForm);
        Application->Run();
    });
}
