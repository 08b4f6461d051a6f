// Numbered message texts of the script host, read from the shared language
// file the editor names in QUARN_LANGUAGE_FILE, and the errors it raises.
'use strict';
const fs = require('fs');

let texts = null;

function loadTexts() {
  texts = new Map();
  const file = process.env.QUARN_LANGUAGE_FILE;
  if (!file) return;
  let section = '';
  let content = '';
  try { content = fs.readFileSync(file, 'utf8'); } catch (e) { return; }
  for (const raw of content.split(/\r\n|\r|\n/)) {
    const line = raw.trim();
    if (line.startsWith('[') && line.endsWith(']')) { section = line.slice(1, -1).toLowerCase(); continue; }
    const eq = line.indexOf('=');
    if (section === 'msg' && eq > 0) texts.set(line.slice(0, eq).trim(), line.slice(eq + 1).trim());
  }
}

// Message number with each "%s" replaced by the next argument; without a
// language file the number and the arguments are given.
function message(number, ...args) {
  if (!texts) loadTexts();
  const text = texts.get(String(number));
  if (text === undefined) return `[${number}] ${args.join(' | ')}`;
  let i = 0;
  return text.replace(/%%|%s/g, (m) => (m === '%%' ? '%' : String(args[i++] ?? '')));
}

// An error as script engines raise them: "number" and "description" besides
// the message.
function scriptError(number, text) {
  const error = new Error(text);
  error.number = number;
  error.description = text;
  return error;
}

module.exports = { message, scriptError };
