#include "interpreter/InterpreterMain.h"

int main(int argc, char **argv) {
    interpreterMain(argc, argv, appInit);
    return 0;
}
