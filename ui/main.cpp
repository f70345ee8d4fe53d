// nelkor-disk-investigator: the window program. It takes no arguments.
#include "StartUp.h"

int main() { return nelkor::StartUp(); }
