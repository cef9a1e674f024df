// The program's entry point.

#include "programme.h"

int main()
{
    return executer_programme();
}
