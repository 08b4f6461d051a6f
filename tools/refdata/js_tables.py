"""The JScript tables: built-in objects of the 5.x era with their members
(JsObj/JsObjPM) and the global functions and values (JsFunc). Names are
case-sensitive."""
from dtable import load_source, write_table
from js_hints import hint_for
from obj_common import (Environment, MEMBER_FIELDS, VARIANT, NUMBER, BOOLEAN, STRING, OBJECT, ARRAY, DATE,
                        METHOD, PROPERTY, FUNCTION, CONST)

# Objects of the era, in the order they are offered; those whose name is used
# directly (static members or a single global instance) are Default.
OBJECTS = ['Object', 'Function', 'String', 'Boolean', 'Number', 'Math', 'Date', 'RegExp', 'Error', 'EvalError',
           'RangeError', 'ReferenceError', 'SyntaxError', 'TypeError', 'URIError', 'JSON', 'Array',
           'ActiveXObject', 'Enumerator', 'VBArray']
DEFAULT = {'Object', 'String', 'Number', 'Math', 'Date', 'RegExp', 'JSON', 'Array'}
ERAS = {'ie<=8', 'no-bcd-entry'}
ARRAY_TYPES = {'RegExpMatchArray | null', 'RegExpExecArray | null', 'any[]', 'string[]', 'T[]', 'U[]', 'S[]'}
SIMPLE = {'number': NUMBER, 'string': STRING, 'boolean': BOOLEAN, 'Date': DATE, '() => VarDate': DATE}
OBJECT_HINTS = {
    'Object': 'Base of every object', 'Function': 'A callable function', 'String': 'Text value and its methods',
    'Boolean': 'True or false value', 'Number': 'Numeric value and its limits', 'Math': 'Mathematical constants and functions',
    'Date': 'Date and time value', 'RegExp': 'Regular expression pattern', 'Error': 'Run-time error information',
    'JSON': 'Converts values to and from JSON text', 'Array': 'Ordered list of values',
    'ActiveXObject': 'Creates an automation object', 'Enumerator': 'Walks the items of a collection',
    'VBArray': 'Reads a safe array from VBScript'}
# Hand-written: a few members whose hint says more than the template.
HINTS = {
    ('Enumerator', 'atEnd'): 'True when the enumerator is past the last item',
    ('Enumerator', 'item'): 'Current item of the collection',
    ('Enumerator', 'moveFirst'): 'Goes back to the first item', ('Enumerator', 'moveNext'): 'Goes to the next item',
    ('VBArray', 'toArray'): 'Converts the safe array to a script array',
    ('VBArray', 'dimensions'): 'Number of dimensions of the safe array',
    ('Date', 'getVarDate'): 'Date as an automation date value',
}
CONSTRUCTED = {'Error', 'EvalError', 'RangeError', 'ReferenceError', 'SyntaxError', 'TypeError', 'URIError'}


def script_type(ts_type, names):
    if ts_type in SIMPLE:
        return SIMPLE[ts_type], ''
    if ts_type in ARRAY_TYPES:
        return ARRAY, ''
    if ts_type in names:
        return OBJECT, ts_type
    return VARIANT, ''


def param_lines(params):
    lines = []
    for p in params:
        if p['type'] == 'boolean':
            lines.append('=b')
        elif p.get('rest'):
            lines.append('[%s, ...]' % p['name'])
        else:
            lines.append('[%s]' % p['name'] if p['optional'] else p['name'])
    return lines


def build_js():
    source = load_source('js-globals.json')
    by_name = {g['name']: g for g in source['globals']}
    names = set(OBJECTS)
    env = Environment()
    for obj_name in OBJECTS:
        g = by_name[obj_name]
        obj = env.add_object(obj_name, obj_name in DEFAULT, False, 'js/%s.htm' % obj_name.lower())
        seen = set()
        for m in g['members']:
            if m.get('era') not in ERAS or m['name'] in seen:
                continue
            if m['name'] == 'prototype' and obj_name in CONSTRUCTED:
                continue
            seen.add(m['name'])
            if m['kind'] == 'method':
                ret, ret_obj = script_type(m.get('returns', ''), names)
                if m.get('returns') == 'this':
                    ret, ret_obj = OBJECT, obj_name
                env.add_member(obj, m['name'], METHOD, ret, ret_obj, param_lines(m.get('params', [])),
                               HINTS.get((obj_name, m['name'])) or hint_for(obj_name, m['name']), (),
                               'js/%s_%s.htm' % (obj_name.lower(), m['name'].lower()))
            else:
                ret, ret_obj = script_type(m.get('type', ''), names)
                values = ['=b'] if ret == BOOLEAN and not m.get('readonly') else []
                env.add_member(obj, m['name'], PROPERTY, ret, ret_obj, (), HINTS.get((obj_name, m['name'])) or hint_for(obj_name, m['name']),
                               values, 'js/%s_%s.htm' % (obj_name.lower(), m['name'].lower().strip('$')))
    counts = env.write('JsObj.d', 'JsObjPM.d', case='sensitive')

    rows = []
    hints = {'eval': 'Runs script text and gives its value', 'parseInt': 'Whole number read from a string',
             'parseFloat': 'Number read from a string', 'isNaN': 'True when the value is not a number',
             'isFinite': 'True when the value is a finite number', 'decodeURI': 'Address with escapes decoded',
             'decodeURIComponent': 'Address part with escapes decoded', 'encodeURI': 'Address with unsafe characters escaped',
             'encodeURIComponent': 'Address part with reserved characters escaped',
             'escape': 'String with special characters encoded', 'unescape': 'String with encoded characters decoded'}
    for ident, fn in enumerate(source['functions'], 1):
        sig = fn['signatures'][0]
        ret, ret_obj = script_type(sig['returns'], names)
        rows.append([ident, fn['name'], FUNCTION, ret, ret_obj, param_lines(sig['params']), hints[fn['name']], [],
                     'js/%s.htm' % fn['name'].lower()])
    # Script-engine functions of the era (no source lists them with types).
    extra = [('GetObject', OBJECT, 'Object', ['[pathname]', '[class]'], 'Object from a file or a running program'),
             ('ScriptEngine', STRING, '', [], 'Name of the script language'),
             ('ScriptEngineMajorVersion', NUMBER, '', [], 'Major version of the engine'),
             ('ScriptEngineMinorVersion', NUMBER, '', [], 'Minor version of the engine'),
             ('ScriptEngineBuildVersion', NUMBER, '', [], 'Build number of the engine'),
             ('CollectGarbage', VARIANT, '', [], 'Asks the engine to free unused memory')]
    for ident, (name, ret, ret_obj, params, hint) in enumerate(extra, len(rows) + 1):
        rows.append([ident, name, FUNCTION, ret, ret_obj, params, hint, [], 'js/%s.htm' % name.lower()])
    for ident, (name, hint) in enumerate([('NaN', 'The value that is not a number'),
                                           ('Infinity', 'The positive infinite number'),
                                           ('undefined', 'The value of a variable never assigned')], 1001):
        rows.append([ident, name, CONST, NUMBER if name != 'undefined' else VARIANT, '', [], hint, [],
                     'js/%s.htm' % name.lower()])
    counts['JsFunc.d'] = write_table('JsFunc.d', MEMBER_FIELDS, rows, case='sensitive')
    return counts
