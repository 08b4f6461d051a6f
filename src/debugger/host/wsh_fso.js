// Scripting.FileSystemObject with Drive, Folder, File and TextStream over
// the real file system.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { makeCollection } = require('./wsh_collections.js');
const { message, scriptError } = require('./wsh_messages.js');

const ForReading = 1, ForWriting = 2, ForAppending = 8;
const E_FILE_NOT_FOUND = -2146828235, E_PATH_NOT_FOUND = -2146828212, E_FILE_EXISTS = -2146828230;
const E_BAD_MODE = -2146828234, E_PAST_END = -2146828226;

function fileError(number, messageNumber, file) { return scriptError(number, message(messageNumber, file)); }

function full(p) { return path.resolve(String(p)); }
function statOf(p) { try { return fs.statSync(p); } catch (e) { return null; } }

class TextStream {
  // fd for writing, or the whole text for reading; a standard stream when
  // std is 0, 1 or 2.
  constructor({ fd = null, text = null, unicode = false, std = null }) {
    this.fd_ = fd; this.text_ = text; this.pos_ = 0; this.unicode_ = unicode; this.std_ = std;
    this.line_ = 1; this.column_ = 1;
  }
  readable_() {
    if (this.std_ === 0 && this.text_ === null) this.text_ = readAllStdin();
    if (this.text_ === null) throw scriptError(E_BAD_MODE, message(5212));
  }
  take_(count) {
    this.readable_();
    if (this.pos_ >= this.text_.length && count > 0) throw scriptError(E_PAST_END, message(5213));
    const part = this.text_.slice(this.pos_, this.pos_ + count);
    this.pos_ += part.length;
    for (const c of part) { if (c === '\n') { this.line_++; this.column_ = 1; } else this.column_++; }
    return part;
  }
  get AtEndOfStream() { this.readable_(); return this.pos_ >= this.text_.length; }
  get AtEndOfLine() { this.readable_(); return this.pos_ >= this.text_.length || /[\r\n]/.test(this.text_[this.pos_]); }
  get Line() { return this.line_; }
  get Column() { return this.column_; }
  Read(count) { return this.take_(Number(count)); }
  ReadAll() { this.readable_(); return this.take_(this.text_.length - this.pos_); }
  ReadLine() {
    this.readable_();
    if (this.pos_ >= this.text_.length) throw scriptError(E_PAST_END, message(5213));
    const rest = this.text_.slice(this.pos_);
    const m = /\r\n|\n|\r/.exec(rest);
    const line = m ? rest.slice(0, m.index) : rest;
    this.take_(line.length + (m ? m[0].length : 0));
    return line;
  }
  Skip(count) { this.take_(Number(count)); }
  SkipLine() { this.ReadLine(); }
  Write(text) {
    const s = String(text);
    if (this.std_ === 1 || this.std_ === 2) (this.std_ === 1 ? process.stdout : process.stderr).write(s);
    else if (this.fd_ === null) throw scriptError(E_BAD_MODE, message(5212));
    else fs.writeSync(this.fd_, this.unicode_ ? Buffer.from(s, 'utf16le') : Buffer.from(s, 'utf8'));
    const lines = s.split(/\r\n|\n|\r/);
    this.line_ += lines.length - 1;
    this.column_ = lines.length > 1 ? lines[lines.length - 1].length + 1 : this.column_ + s.length;
  }
  WriteLine(text = '') { this.Write(String(text) + (process.platform === 'win32' ? '\r\n' : '\n')); }
  WriteBlankLines(count) { for (let i = 0; i < Number(count); i++) this.WriteLine(); }
  Close() {
    if (this.fd_ !== null && this.std_ === null) fs.closeSync(this.fd_);
    this.fd_ = null;
  }
}

function readAllStdin() {
  const chunks = [];
  const buffer = Buffer.alloc(65536);
  for (;;) {
    let n = 0;
    try { n = fs.readSync(0, buffer, 0, buffer.length, null); } catch (e) { if (e.code === 'EAGAIN') continue; break; }
    if (n <= 0) break;
    chunks.push(Buffer.from(buffer.subarray(0, n)));
  }
  return Buffer.concat(chunks).toString('utf8');
}

function decodeText(bytes, format) {
  const bom16 = bytes.length >= 2 && bytes[0] === 0xff && bytes[1] === 0xfe;
  if (format === -1 || (format !== 0 && bom16)) return bytes.subarray(bom16 ? 2 : 0).toString('utf16le');
  const bom8 = bytes.length >= 3 && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf;
  return bytes.subarray(bom8 ? 3 : 0).toString('utf8');
}

function openTextStream(file, mode = ForReading, create = false, format = 0) {
  const p = full(file);
  mode = Number(mode);
  if (mode === ForReading) {
    if (!statOf(p)) throw fileError(E_FILE_NOT_FOUND, 5214, p);
    return new TextStream({ text: decodeText(fs.readFileSync(p), Number(format)) });
  }
  if (mode !== ForWriting && mode !== ForAppending) throw scriptError(E_BAD_MODE, message(5212));
  if (!statOf(p) && !create) throw fileError(E_FILE_NOT_FOUND, 5214, p);
  const unicode = Number(format) === -1;
  const fd = fs.openSync(p, mode === ForWriting ? 'w' : 'a');
  if (unicode && fs.fstatSync(fd).size === 0) fs.writeSync(fd, Buffer.from([0xff, 0xfe]));
  return new TextStream({ fd, unicode });
}

function createTextFile(file, overwrite = true, unicode = false) {
  const p = full(file);
  if (!overwrite && statOf(p)) throw fileError(E_FILE_EXISTS, 5215, p);
  return openTextStream(p, ForWriting, true, unicode ? -1 : 0);
}

function folderSize(p) {
  let total = 0;
  for (const entry of fs.readdirSync(p, { withFileTypes: true })) {
    const child = path.join(p, entry.name);
    if (entry.isDirectory()) total += folderSize(child);
    else total += (statOf(child) || { size: 0 }).size;
  }
  return total;
}

class Drive {
  constructor(p) { this.path_ = p; }
  statfs_() { try { return fs.statfsSync(this.path_); } catch (e) { return { bavail: 0, bfree: 0, blocks: 0, bsize: 0 }; } }
  get Path() { return this.path_; }
  get DriveLetter() { return ''; }
  get RootFolder() { return new Folder(this.path_); }
  get AvailableSpace() { const s = this.statfs_(); return s.bavail * s.bsize; }
  get FreeSpace() { const s = this.statfs_(); return s.bfree * s.bsize; }
  get TotalSize() { const s = this.statfs_(); return s.blocks * s.bsize; }
  get DriveType() { return 2; }
  get FileSystem() { return ''; }
  get IsReady() { return statOf(this.path_) !== null; }
  get SerialNumber() { return 0; }
  get ShareName() { return ''; }
  get VolumeName() { return ''; }
}

class FileItem {
  constructor(p) { this.path_ = p; }
  stat_() { const s = statOf(this.path_); if (!s) throw fileError(E_FILE_NOT_FOUND, 5214, this.path_); return s; }
  get Name() { return path.basename(this.path_); }
  get Path() { return this.path_; }
  get ShortName() { return this.Name; }
  get ShortPath() { return this.path_; }
  get ParentFolder() { return new Folder(path.dirname(this.path_)); }
  get Drive() { return new Drive(path.parse(this.path_).root); }
  get DateCreated() { return this.stat_().birthtime; }
  get DateLastModified() { return this.stat_().mtime; }
  get DateLastAccessed() { return this.stat_().atime; }
  get Attributes() { return (this.stat_().mode & 0o200) ? 0 : 1; }
  toString() { return this.path_; }
}

class File extends FileItem {
  get Size() { return this.stat_().size; }
  get Type() { const ext = path.extname(this.path_); return ext ? ext.slice(1).toUpperCase() + ' File' : 'File'; }
  Copy(destination, overwrite = true) { copyFile(this.path_, destination, overwrite); }
  Move(destination) { moveItem(this.path_, destination); this.path_ = full(destination); }
  Delete() { fs.rmSync(this.path_); }
  OpenAsTextStream(mode = ForReading, format = 0) { return openTextStream(this.path_, mode, true, format); }
}

class Folder extends FileItem {
  get Size() { return folderSize(this.path_); }
  get Type() { return 'File Folder'; }
  get IsRootFolder() { return path.dirname(this.path_) === this.path_; }
  entries_(directories) {
    return fs.readdirSync(this.path_, { withFileTypes: true })
      .filter((e) => e.isDirectory() === directories)
      .map((e) => (directories ? new Folder(path.join(this.path_, e.name)) : new File(path.join(this.path_, e.name))));
  }
  get Files() { return makeCollection(() => this.entries_(false), (f) => f.Name); }
  get SubFolders() {
    const collection = makeCollection(() => this.entries_(true), (f) => f.Name);
    collection.Add = (name) => { const p = path.join(this.path_, String(name)); fs.mkdirSync(p); return new Folder(p); };
    return collection;
  }
  CreateTextFile(name, overwrite = true, unicode = false) { return createTextFile(path.join(this.path_, String(name)), overwrite, unicode); }
  Copy(destination, overwrite = true) { fs.cpSync(this.path_, full(destination), { recursive: true, force: !!overwrite }); }
  Move(destination) { moveItem(this.path_, destination); this.path_ = full(destination); }
  Delete() { fs.rmSync(this.path_, { recursive: true }); }
}

// Copies source (a file, or a folder for folders) to destination; a
// destination ending with a separator or naming a folder receives the item.
function targetOf(source, destination) {
  const d = String(destination);
  const s = statOf(full(d));
  return d.endsWith('/') || (s && s.isDirectory()) ? path.join(full(d), path.basename(source)) : full(d);
}

function copyFile(source, destination, overwrite = true) {
  const target = targetOf(source, destination);
  if (!overwrite && statOf(target)) throw fileError(E_FILE_EXISTS, 5215, target);
  fs.copyFileSync(full(source), target);
}

function moveItem(source, destination) {
  const target = targetOf(source, destination);
  if (statOf(target)) throw fileError(E_FILE_EXISTS, 5215, target);
  fs.renameSync(full(source), target);
}

function specialFolder(n) {
  switch (Number(n)) {
    case 0: return '/usr';
    case 1: return '/usr/bin';
    default: return os.tmpdir();
  }
}

class FileSystemObject {
  get Drives() { return makeCollection(() => [new Drive('/')], (d) => d.Path); }
  BuildPath(p, name) { return path.join(String(p), String(name)); }
  GetAbsolutePathName(p) { return full(p); }
  GetBaseName(p) { return path.parse(String(p)).name; }
  GetExtensionName(p) { return path.extname(String(p)).slice(1); }
  GetFileName(p) { return path.basename(String(p)); }
  GetParentFolderName(p) { const s = String(p); return path.dirname(s) === s ? '' : path.dirname(s); }
  GetDriveName() { return ''; }
  GetTempName() { return 'rad' + Math.random().toString(36).slice(2, 7).toUpperCase() + '.tmp'; }
  FileExists(p) { const s = statOf(full(p)); return !!s && s.isFile(); }
  FolderExists(p) { const s = statOf(full(p)); return !!s && s.isDirectory(); }
  DriveExists(p) { return String(p) === '/' || String(p) === ''; }
  GetDrive() { return new Drive('/'); }
  GetFile(p) { if (!this.FileExists(p)) throw fileError(E_FILE_NOT_FOUND, 5214, full(p)); return new File(full(p)); }
  GetFolder(p) { if (!this.FolderExists(p)) throw fileError(E_PATH_NOT_FOUND, 5214, full(p)); return new Folder(full(p)); }
  GetSpecialFolder(n) { return new Folder(specialFolder(n)); }
  GetStandardStream(n) { return standardStream(Number(n)); }
  CreateFolder(p) {
    if (statOf(full(p))) throw fileError(E_FILE_EXISTS, 5215, full(p));
    fs.mkdirSync(full(p));
    return new Folder(full(p));
  }
  CreateTextFile(p, overwrite = true, unicode = false) { return createTextFile(p, overwrite, unicode); }
  OpenTextFile(p, mode = ForReading, create = false, format = 0) { return openTextStream(p, mode, create, format); }
  CopyFile(source, destination, overwrite = true) { copyFile(source, destination, overwrite); }
  MoveFile(source, destination) { moveItem(source, destination); }
  DeleteFile(p) { if (!this.FileExists(p)) throw fileError(E_FILE_NOT_FOUND, 5214, full(p)); fs.rmSync(full(p)); }
  CopyFolder(source, destination, overwrite = true) { new Folder(full(source)).Copy(destination, overwrite); }
  MoveFolder(source, destination) { moveItem(source, destination); }
  DeleteFolder(p) { if (!this.FolderExists(p)) throw fileError(E_PATH_NOT_FOUND, 5214, full(p)); fs.rmSync(full(p), { recursive: true }); }
}

const standardStreams = new Map();
function standardStream(n) {
  if (!standardStreams.has(n)) standardStreams.set(n, new TextStream({ fd: n === 0 ? null : n, std: n }));
  return standardStreams.get(n);
}

module.exports = { FileSystemObject, TextStream, standardStream };
