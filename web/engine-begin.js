// The engine: the library compiled to WebAssembly. app.js starts its worker
// from this function's source; calling it here would run nothing.
function akariEngineCode() {
