// velnor: the desktop program.
#include "ui/main/velnorapp.h"

int main(int argc, char **argv)
{
    return runVelnor(argc, argv);
}
