#include "app/driver.h"

int main(int argc, char** argv) { return akari::run_program(argc, argv); }
