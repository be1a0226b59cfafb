// The engine: the library compiled to WebAssembly, the module embedded.
// The page never runs this function: app.js starts a worker from its source.
function akariEngineCode() {
