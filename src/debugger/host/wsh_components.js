// The components scripts create by program identifier: Scripting.Dictionary,
// WScript.Shell, WScript.Network and the file system object; a missing one
// raises the script host's error for it.
'use strict';
const childProcess = require('child_process');
const os = require('os');
const path = require('path');
const { makeCollection, SafeArray } = require('./wsh_collections.js');
const { FileSystemObject, TextStream } = require('./wsh_fso.js');
const { message, scriptError } = require('./wsh_messages.js');

const E_CANNOT_CREATE = -2146827859, E_KEY_EXISTS = -2146828218, E_NO_KEY = -2146828277;
const E_FILE_NOT_FOUND = -2146828235;

class Dictionary {
  constructor() { this.map_ = new Map(); this.CompareMode = 0; }
  key_(k) { return this.CompareMode === 1 && typeof k === 'string' ? k.toLowerCase() : k; }
  get Count() { return this.map_.size; }
  Add(key, item) {
    if (this.map_.has(this.key_(key))) throw scriptError(E_KEY_EXISTS, message(5217, key));
    this.map_.set(this.key_(key), { key, item });
  }
  Exists(key) { return this.map_.has(this.key_(key)); }
  // Reading a missing key adds it with an empty item, as the component does.
  Item(key, ...value) {
    const k = this.key_(key);
    if (value.length) { this.map_.set(k, { key: this.map_.has(k) ? this.map_.get(k).key : key, item: value[0] }); return undefined; }
    if (!this.map_.has(k)) this.map_.set(k, { key, item: undefined });
    return this.map_.get(k).item;
  }
  Key(oldKey, newKey) {
    const entry = this.map_.get(this.key_(oldKey));
    if (!entry) throw scriptError(E_NO_KEY, message(5218, oldKey));
    this.map_.delete(this.key_(oldKey));
    this.map_.set(this.key_(newKey), { key: newKey, item: entry.item });
  }
  Keys() { return new SafeArray([...this.map_.values()].map((e) => e.key)); }
  Items() { return new SafeArray([...this.map_.values()].map((e) => e.item)); }
  Remove(key) {
    if (!this.map_.delete(this.key_(key))) throw scriptError(E_NO_KEY, message(5218, key));
  }
  RemoveAll() { this.map_.clear(); }
  *[Symbol.iterator]() { for (const e of this.map_.values()) yield e.key; }
}

// Splits a command line into program and arguments the way a shell's
// quoting reads it; the program is then started directly, never through a
// shell.
function splitCommandLine(commandLine) {
  const args = [];
  let current = '', quoted = false, any = false;
  for (const c of String(commandLine)) {
    if (c === '"') { quoted = !quoted; any = true; } else if (!quoted && /\s/.test(c)) {
      if (any) { args.push(current); current = ''; any = false; }
    } else { current += c; any = true; }
  }
  if (any) args.push(current);
  return args;
}

function expandEnvironment(text) {
  return String(text).replace(/%([^%]+)%/g, (m, name) => {
    const key = Object.keys(process.env).find((k) => k.toLowerCase() === name.toLowerCase());
    return key === undefined ? m : process.env[key];
  });
}

function environmentCollection() {
  const collection = makeCollection(() => Object.keys(process.env).map((k) => `${k}=${process.env[k]}`), null,
    (name) => process.env[String(name)] ?? '');
  collection.Remove = (name) => { delete process.env[String(name)]; };
  return collection;
}

const specialFolderPaths = {
  desktop: () => path.join(os.homedir(), 'Desktop'),
  mydocuments: () => os.homedir(),
  templates: () => path.join(os.homedir(), 'Templates'),
  appdata: () => process.env.XDG_CONFIG_HOME || path.join(os.homedir(), '.config'),
  localappdata: () => process.env.XDG_DATA_HOME || path.join(os.homedir(), '.local', 'share'),
  startup: () => path.join(process.env.XDG_CONFIG_HOME || path.join(os.homedir(), '.config'), 'autostart'),
  fonts: () => path.join(os.homedir(), '.local', 'share', 'fonts'),
};

// The finished run of a command started by Exec.
class ScriptExec {
  constructor(result) {
    this.Status = 1;
    this.ExitCode = result.status === null ? -1 : result.status;
    this.ProcessID = result.pid || 0;
    this.StdOut = new TextStream({ text: result.stdout || '' });
    this.StdErr = new TextStream({ text: result.stderr || '' });
    this.StdIn = new TextStream({ text: '' });
  }
  Terminate() {}
}

function startProgram(commandLine, options) {
  const [program, ...args] = splitCommandLine(expandEnvironment(commandLine));
  if (!program) throw scriptError(E_FILE_NOT_FOUND, message(5214, commandLine));
  return { program, args, result: options ? childProcess.spawnSync(program, args, options) : null };
}

function makeShell(host) {
  return {
    Run(commandLine, windowStyle, wait) {
      if (wait) {
        const { result } = startProgram(commandLine, { stdio: 'inherit' });
        if (result.error) throw scriptError(E_FILE_NOT_FOUND, message(5214, commandLine));
        return result.status === null ? -1 : result.status;
      }
      const { program, args } = startProgram(commandLine, null);
      const child = childProcess.spawn(program, args, { stdio: 'ignore', detached: true });
      child.on('error', () => {});
      child.unref();
      return 0;
    },
    Exec(commandLine) {
      const { result } = startProgram(commandLine, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
      if (result.error) throw scriptError(E_FILE_NOT_FOUND, message(5214, commandLine));
      return new ScriptExec(result);
    },
    Environment() { return environmentCollection(); },
    ExpandEnvironmentStrings(text) { return expandEnvironment(text); },
    get CurrentDirectory() { return process.cwd(); },
    set CurrentDirectory(value) { process.chdir(String(value)); },
    SpecialFolders: makeCollection(() => Object.values(specialFolderPaths).map((folder) => folder()), null,
      (name) => (specialFolderPaths[String(name).toLowerCase()] || (() => ''))()),
    Popup(text, seconds, title) { host.show(title ? `${title}: ${text}` : String(text)); return -1; },
  };
}

function makeNetwork() {
  return {
    get UserName() { return os.userInfo().username; },
    get ComputerName() { return os.hostname(); },
    get UserDomain() { return ''; },
    EnumNetworkDrives() { return makeCollection(() => []); },
    EnumPrinterConnections() { return makeCollection(() => []); },
  };
}

// Creates the component of a program identifier (case-insensitive, an
// optional version number after the name).
function createComponent(progId, host) {
  const name = String(progId).toLowerCase().replace(/\.\d+$/, '');
  switch (name) {
    case 'scripting.filesystemobject': return new FileSystemObject();
    case 'scripting.dictionary': return new Dictionary();
    case 'wscript.shell': return makeShell(host);
    case 'wscript.network': return makeNetwork();
    default: throw scriptError(E_CANNOT_CREATE, message(5210, String(progId)));
  }
}

module.exports = { createComponent };
