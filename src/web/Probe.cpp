/*
 * Does nothing when run; building it compiles the converter's header.
 */
#include "cli/import/Converter.h"
int main() { return 0; }
