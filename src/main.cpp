#include "programme.h"

int main()
{
    return executer_programme();
}
