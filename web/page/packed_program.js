// The program's WebAssembly, which the page carries gzipped in base64
// (KorvanPackedProgram), unpacked and compiled once for every run of the
// page: the program's module takes it through its instantiateWasm hook
// instead of fetching a file.
(function (root) {
  'use strict';

  let compiled = null;

  function compile() {
    if (!compiled) {
      const packed = Uint8Array.from(root.atob(root.KorvanPackedProgram), (c) => c.charCodeAt(0));
      const unpacked = new Blob([packed]).stream()
        .pipeThrough(new root.DecompressionStream('gzip'));
      compiled = new Response(unpacked).arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    }
    return compiled;
  }

  // The module's instantiateWasm(imports, receiveInstance); onError(error)
  // when the program cannot be made.
  function instantiator(onError) {
    return (imports, receiveInstance) => {
      compile()
        .then((module) => WebAssembly.instantiate(module, imports)
          .then((instance) => receiveInstance(instance, module)))
        .catch(onError);
      return {};
    };
  }

  root.KorvanProgram = { instantiator: instantiator };
})(this);
