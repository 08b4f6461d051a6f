// Job files (.wsf): reads the markup into jobs with their script blocks,
// objects and resources; inline blocks keep their place in the file.
'use strict';
const fs = require('fs');
const path = require('path');
const { message, scriptError } = require('./wsh_messages.js');

const E_SYNTAX = -2147467259;

function lineColumnAt(text, index) {
  let line = 0, lineStart = 0;
  for (let i = 0; i < index; i++) if (text[i] === '\n') { line++; lineStart = i + 1; }
  return { line, column: index - lineStart };
}

function parseAttributes(text) {
  const attributes = {};
  const pattern = /([^\s=/]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))?/g;
  let m;
  while ((m = pattern.exec(text)) !== null)
    attributes[m[1].toLowerCase()] = m[2] ?? m[3] ?? m[4] ?? '';
  return attributes;
}

// The element tree of the markup. Script content is taken as raw text up to
// its closing tag; a "<![CDATA[" at its start and a "]]>" at its end are
// blanked out so positions stay those of the file.
function parseMarkup(text, file) {
  const fail = (why, index) => {
    const { line } = lineColumnAt(text, index);
    return scriptError(E_SYNTAX, message(5205, file, `${why} (line ${line + 1})`));
  };
  const root = { name: '#root', children: [], attributes: {} };
  const stack = [root];
  let i = 0;
  const until = (marker, from, why) => {
    const end = text.indexOf(marker, from);
    if (end < 0) throw fail(why, from);
    return end;
  };
  while (i < text.length) {
    const lt = text.indexOf('<', i);
    if (lt < 0) break;
    if (text.startsWith('<!--', lt)) { i = until('-->', lt + 4, 'unterminated comment') + 3; continue; }
    if (text.startsWith('<?', lt)) { i = until('?>', lt + 2, 'unterminated processing instruction') + 2; continue; }
    if (text.startsWith('<![CDATA[', lt)) { i = until(']]>', lt + 9, 'unterminated CDATA section') + 3; continue; }
    const gt = until('>', lt + 1, 'unterminated tag');
    const inner = text.slice(lt + 1, gt);
    if (inner.startsWith('/')) {
      const name = inner.slice(1).trim().toLowerCase();
      const open = stack.pop();
      if (open === root || open.name !== name) throw fail(`unexpected </${name}>`, lt);
      i = gt + 1;
      continue;
    }
    const nameMatch = /^([A-Za-z][\w:.-]*)/.exec(inner);
    if (!nameMatch) throw fail('a tag without a name', lt);
    const selfClosing = inner.endsWith('/');
    const element = {
      name: nameMatch[1].toLowerCase(),
      attributes: parseAttributes(inner.slice(nameMatch[1].length, selfClosing ? -1 : undefined)),
      children: [], text: '', contentStart: gt + 1,
    };
    stack[stack.length - 1].children.push(element);
    i = gt + 1;
    if (selfClosing) continue;
    if (element.name === 'script' || element.name === 'resource') {
      const close = new RegExp(`</${element.name}\\s*>`, 'ig');
      close.lastIndex = i;
      const m = close.exec(text);
      if (!m) throw fail(`<${element.name}> is not closed`, lt);
      element.text = text.slice(i, m.index).replace(/^(\s*)<!\[CDATA\[/, (all, space) => space + ' '.repeat(9))
        .replace(/\]\]>(\s*)$/, (all, space) => '   ' + space);
      i = m.index + m[0].length;
      continue;
    }
    stack.push(element);
  }
  if (stack.length > 1) throw fail(`<${stack[stack.length - 1].name}> is not closed`, text.length);
  return root;
}

function findJobs(node) {
  if (node.name === 'job') return [node];
  return node.children.flatMap(findJobs);
}

// The job to run: by id when one is asked for, else the first.
function readJob(file, jobId) {
  const text = fs.readFileSync(file, 'utf8');
  const jobs = findJobs(parseMarkup(text, file));
  if (!jobs.length) throw scriptError(E_SYNTAX, message(5208, file));
  const job = jobId === undefined ? jobs[0]
    : jobs.find((j) => String(j.attributes.id || '').toLowerCase() === String(jobId).toLowerCase());
  if (!job) throw scriptError(E_SYNTAX, message(5207, jobId, file));
  const folder = path.dirname(file);
  const blocks = [], objects = [], resources = new Map();
  for (const element of job.children) {
    if (element.name === 'script') {
      const language = element.attributes.language || 'VBScript';
      if (element.attributes.src !== undefined) {
        const source = path.resolve(folder, element.attributes.src);
        let code;
        try { code = fs.readFileSync(source, 'utf8'); } catch (e) {
          throw scriptError(E_SYNTAX, message(5206, source));
        }
        blocks.push({ language, file: source, text: code, line: 0, column: 0 });
      } else {
        blocks.push({ language, file, text: element.text, ...lineColumnAt(text, element.contentStart) });
      }
    } else if (element.name === 'object') {
      objects.push({ id: element.attributes.id, progId: element.attributes.progid || element.attributes.classid });
    } else if (element.name === 'resource') {
      resources.set(String(element.attributes.id || ''), element.text);
    }
  }
  return { blocks, objects, resources };
}

module.exports = { readJob };
