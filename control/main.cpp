// velt-control: the administrator's command line of the product.
#include "control/program_entry.h"

int main(int argc, char** argv) { return vesk::control::RunProgram(argc, argv); }
