// The script host: runs a JScript file or a job file (.wsf) with the host
// object model scripts expect (WScript, ActiveXObject, GetObject,
// Enumerator and the common components).
//
//   node wsh_host.js [--windowed] SCRIPT [//job:ID] [ARGUMENTS...]
//
// Console mode writes Echo to standard output; windowed mode writes each Echo
// as one JSON line {"message": text} for the editor to show. The exit code is
// the script's (WScript.Quit), 1 after an error.
'use strict';
const path = require('path');
const url = require('url');
const vm = require('vm');
const { makeCollection, Enumerator, VBArray } = require('./wsh_collections.js');
const { createComponent } = require('./wsh_components.js');
const { standardStream } = require('./wsh_fso.js');
const { readJob } = require('./wsh_job.js');
const { message, scriptError } = require('./wsh_messages.js');

const E_NO_ENGINE = -2146827838;

function parseCommandLine(argv) {
  const options = { windowed: false, job: undefined, script: undefined, args: [] };
  for (const arg of argv) {
    if (options.script === undefined && arg === '--windowed') options.windowed = true;
    else if (/^\/\/job:/i.test(arg)) options.job = arg.slice(6);
    else if (/^\/\/(nologo|logo|b|i|d|x)$/i.test(arg)) continue;
    else if (options.script === undefined) options.script = path.resolve(arg);
    else options.args.push(arg);
  }
  return options;
}

// Where Echo and Popup texts go.
function makeOutput(windowed) {
  return {
    show(text) {
      process.stdout.write(windowed ? JSON.stringify({ message: String(text) }) + '\n' : String(text) + '\n');
    },
  };
}

function makeArguments(args) {
  const isNamed = (a) => a.startsWith('/');
  const nameOf = (a) => a.slice(1).split(':')[0];
  const named = makeCollection(() => args.filter(isNamed).map((a) => a.slice(a.indexOf(':') < 0 ? a.length : a.indexOf(':') + 1)),
    null, (name) => {
      const found = args.find((a) => isNamed(a) && nameOf(a).toLowerCase() === String(name).toLowerCase());
      return found === undefined ? undefined : found.slice(nameOf(found).length + 2);
    });
  named.Exists = (name) => args.some((a) => isNamed(a) && nameOf(a).toLowerCase() === String(name).toLowerCase());
  const all = makeCollection(() => args);
  all.Named = named;
  all.Unnamed = makeCollection(() => args.filter((a) => !isNamed(a)));
  all.ShowUsage = () => {};
  return all;
}

function makeWScript(options, output) {
  const create = (progId) => createComponent(progId, output);
  return {
    Name: 'Quarn Script Host',
    Version: '5.8',
    BuildVersion: 0,
    FullName: path.resolve(process.argv[1]),
    Path: path.dirname(path.resolve(process.argv[1])),
    ScriptName: path.basename(options.script),
    ScriptFullName: options.script,
    Interactive: true,
    Timeout: 0,
    Arguments: makeArguments(options.args),
    StdIn: standardStream(0),
    StdOut: standardStream(1),
    StdErr: standardStream(2),
    Echo(...items) { output.show(items.map((item) => (item === undefined ? '' : String(item))).join(' ')); },
    Quit(code = 0) { process.exit(Number(code) | 0); },
    Sleep(ms) { Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, Math.max(0, Number(ms) | 0)); },
    CreateObject(progId) { return create(progId); },
    GetObject(pathName, progId) { return create(progId || pathName); },
    // Components here raise no events, so there is nothing to connect.
    ConnectObject() {},
    DisconnectObject() {},
  };
}

function installGlobals(wscript, output, resources) {
  const create = (progId) => createComponent(progId, output);
  Object.assign(globalThis, {
    WScript: wscript,
    WSH: wscript,
    ActiveXObject: function ActiveXObject(progId) { return create(progId); },
    GetObject: (pathName, progId) => create(progId || pathName),
    Enumerator,
    VBArray,
    ScriptEngine: () => 'JScript',
    ScriptEngineMajorVersion: () => 5,
    ScriptEngineMinorVersion: () => 8,
    ScriptEngineBuildVersion: () => 0,
    CollectGarbage: () => {},
    getResource: (id) => resources.get(String(id)) ?? '',
  });
}

function engineOf(language) {
  const name = String(language).toLowerCase();
  if (['jscript', 'javascript', 'ecmascript', 'js'].includes(name)) return 'js';
  if (['vbscript', 'vbs'].includes(name)) return 'vbs';
  return null;
}

// The blocks of the script file: one for a plain script, the job's for a
// job file; fails before anything runs when a block has no engine.
function loadScript(options) {
  const fs = require('fs');
  const extension = path.extname(options.script).toLowerCase();
  if (!fs.existsSync(options.script)) throw scriptError(E_NO_ENGINE, message(5219, options.script));
  const job = extension === '.wsf' ? readJob(options.script, options.job)
    : { blocks: [{ language: extension === '.vbs' || extension === '.vbe' ? 'VBScript'
      : extension === '.js' ? 'JScript' : extension, file: options.script,
    text: fs.readFileSync(options.script, 'utf8'), line: 0, column: 0 }], objects: [], resources: new Map() };
  for (const block of job.blocks) {
    const engine = engineOf(block.language);
    if (engine === 'vbs') throw scriptError(E_NO_ENGINE, message(5209, block.file));
    if (engine === null) throw scriptError(E_NO_ENGINE, message(5211, block.language || block.file));
  }
  return job;
}

// The code as evaluated: padded so that lines and columns are those of the
// file holding it, named by the file's URL for the debugger and for error
// positions.
function sourceOf(block) {
  return '\n'.repeat(block.line) + ' '.repeat(block.column) + block.text.replace(/^\uFEFF/, '') +
    '\n//# sourceURL=' + url.pathToFileURL(block.file).href;
}

function runBlocks(blocks) {
  for (const block of blocks) (0, eval)(sourceOf(block));
}

// The file, line and column an error comes from: the first frame in a
// script's own file, or for a syntax error the place the compiler names.
function errorPosition(error, blocks) {
  const hostUrl = url.pathToFileURL(__dirname).href;
  const stack = error && typeof error.stack === 'string' ? error.stack : '';
  const frame = /(file:\/\/[^\s)]+):(\d+):(\d+)/g;
  let m;
  while ((m = frame.exec(stack)) !== null)
    if (!m[1].startsWith(hostUrl)) return { file: url.fileURLToPath(m[1]), line: m[2], column: m[3] };
  if (error instanceof SyntaxError) {
    for (const block of blocks) {
      try { new vm.Script(sourceOf(block), { filename: block.file }); } catch (e) {
        const place = /^.*:(\d+)\n/.exec(e.stack || '');
        return { file: block.file, line: place ? place[1] : '', column: '' };
      }
    }
  }
  return null;
}

function main() {
  const options = parseCommandLine(process.argv.slice(2));
  const output = makeOutput(options.windowed);
  let blocks = [];
  const report = (error) => {
    const description = error && error.message !== undefined ? error.message : String(error);
    const place = errorPosition(error, blocks);
    const text = place ? message(5216, place.file, place.line, place.column, description) : description;
    if (options.windowed) output.show(text);
    else process.stderr.write(text + '\n');
    process.exit(1);
  };
  process.on('uncaughtException', report);
  if (options.script === undefined) report(new Error(message(5219, '')));
  const job = loadScript(options);
  blocks = job.blocks;
  installGlobals(makeWScript(options, output), output, job.resources);
  // What exists before the script runs is the host's; the debugger lists
  // the other globals as the script's own.
  Object.defineProperty(globalThis, Symbol.for('quarn.hostGlobals'),
    { value: new Set(Object.getOwnPropertyNames(globalThis)), enumerable: false });
  for (const object of job.objects) globalThis[object.id] = createComponent(object.progId, output);
  // Run outside any try block, so that the debugger sees a script error as
  // uncaught at the place it is thrown.
  setImmediate(runBlocks, blocks);
}

main();
