return createAkariEngine;
}
