"""The VBScript tables: global functions and constants (VbsFunc), and the
Err, picture and regular-expression objects (VbsObj/VbsObjPM)."""
from dtable import load_source, write_table
from obj_common import (Environment, MEMBER_FIELDS, VARIANT, NUMBER, BOOLEAN, STRING, OBJECT, ARRAY, DATE,
                        CURRENCY, METHOD, PROPERTY, FUNCTION, CONST)

# Result type and our own one-line description of every function.
FUNCTIONS = {
    'CCur': (CURRENCY, 'Converts a value to Currency'), 'CInt': (NUMBER, 'Converts a value to Integer, rounding'),
    'CLng': (NUMBER, 'Converts a value to Long, rounding'), 'CBool': (BOOLEAN, 'Converts a value to Boolean'),
    'CByte': (NUMBER, 'Converts a value to Byte'), 'CDate': (DATE, 'Converts a value to Date'),
    'CDbl': (NUMBER, 'Converts a value to Double'), 'CSng': (NUMBER, 'Converts a value to Single'),
    'CStr': (STRING, 'Converts a value to String'), 'Hex': (STRING, 'Hexadecimal digits of a number'),
    'Oct': (STRING, 'Octal digits of a number'), 'VarType': (NUMBER, 'Subtype code of a variable'),
    'IsDate': (BOOLEAN, 'True when the value can be read as a date'), 'IsEmpty': (BOOLEAN, 'True when the variable was never assigned'),
    'IsNull': (BOOLEAN, 'True when the value is Null'), 'IsNumeric': (BOOLEAN, 'True when the value can be read as a number'),
    'IsArray': (BOOLEAN, 'True when the variable holds an array'), 'IsObject': (BOOLEAN, 'True when the value is an object reference'),
    'Atn': (NUMBER, 'Arctangent, in radians'), 'Cos': (NUMBER, 'Cosine of an angle in radians'),
    'Sin': (NUMBER, 'Sine of an angle in radians'), 'Tan': (NUMBER, 'Tangent of an angle in radians'),
    'Exp': (NUMBER, 'e raised to a power'), 'Log': (NUMBER, 'Natural logarithm'), 'Sqr': (NUMBER, 'Square root'),
    'Randomize': (VARIANT, 'Seeds the random-number generator'), 'Rnd': (NUMBER, 'Random number from 0 up to 1'),
    'Timer': (NUMBER, 'Seconds since midnight'), 'LBound': (NUMBER, 'Lowest index of an array dimension'),
    'UBound': (NUMBER, 'Highest index of an array dimension'), 'RGB': (NUMBER, 'Colour number from red, green and blue'),
    'Len': (NUMBER, 'Number of characters in a string'), 'LenB': (NUMBER, 'Number of bytes in a string'),
    'Left': (STRING, 'First characters of a string'), 'LeftB': (STRING, 'First bytes of a string'),
    'Right': (STRING, 'Last characters of a string'), 'RightB': (STRING, 'Last bytes of a string'),
    'Mid': (STRING, 'Part of a string from a position'), 'MidB': (STRING, 'Bytes of a string from a position'),
    'StrComp': (NUMBER, 'Compares two strings: -1, 0 or 1'), 'LCase': (STRING, 'String in lower case'),
    'UCase': (STRING, 'String in upper case'), 'LTrim': (STRING, 'String without leading blanks'),
    'RTrim': (STRING, 'String without trailing blanks'), 'Trim': (STRING, 'String without leading and trailing blanks'),
    'Space': (STRING, 'String of blanks'), 'string': (STRING, 'String of one character repeated'),
    'InStr': (NUMBER, 'Position of one string in another'), 'InStrB': (NUMBER, 'Byte position of one string in another'),
    'AscB': (NUMBER, 'First byte of a string'), 'ChrB': (STRING, 'One-byte string of a code'),
    'Asc': (NUMBER, 'Character code of the first character'), 'Chr': (STRING, 'Character of a code'),
    'AscW': (NUMBER, 'Unicode code of the first character'), 'ChrW': (STRING, 'Character of a Unicode code'),
    'Abs': (NUMBER, 'Absolute value'), 'Fix': (NUMBER, 'Whole part, cut towards zero'),
    'Int': (NUMBER, 'Whole part, cut downwards'), 'Sgn': (NUMBER, 'Sign of a number: -1, 0 or 1'),
    'Now': (DATE, 'Current date and time'), 'Date': (DATE, 'Current date'), 'Time': (DATE, 'Current time'),
    'Day': (NUMBER, 'Day of the month of a date'), 'Month': (NUMBER, 'Month of a date'),
    'Weekday': (NUMBER, 'Day of the week of a date'), 'Year': (NUMBER, 'Year of a date'),
    'Hour': (NUMBER, 'Hour of a time'), 'Minute': (NUMBER, 'Minute of a time'), 'Second': (NUMBER, 'Second of a time'),
    'DateValue': (DATE, 'Date read from a string'), 'TimeValue': (DATE, 'Time read from a string'),
    'DateSerial': (DATE, 'Date from year, month and day'), 'TimeSerial': (DATE, 'Time from hour, minute and second'),
    'InputBox': (STRING, 'Asks the user for a line of text'), 'MsgBox': (NUMBER, 'Shows a message and returns the button chosen'),
    'CreateObject': (OBJECT, 'Creates an ActiveX object by program identifier'),
    'GetObject': (OBJECT, 'Object from a file or a running program'), 'DateAdd': (DATE, 'Date plus an interval'),
    'DateDiff': (NUMBER, 'Number of intervals between two dates'), 'DatePart': (NUMBER, 'One part of a date'),
    'TypeName': (STRING, 'Name of the subtype of a value'), 'Array': (ARRAY, 'Array of the given values'),
    'Erase': (VARIANT, 'Clears an array'), 'Filter': (ARRAY, 'Strings of an array that contain a text'),
    'Join': (STRING, 'Strings of an array joined by a separator'), 'Split': (ARRAY, 'Array of the parts of a string'),
    'Replace': (STRING, 'String with a text replaced'), 'StrReverse': (STRING, 'String in reverse order'),
    'InStrRev': (NUMBER, 'Position of one string in another, from the end'), 'LoadPicture': (OBJECT, 'Picture loaded from a file'),
    'ScriptEngine': (STRING, 'Name of the script language'), 'ScriptEngineMajorVersion': (NUMBER, 'Major version of the engine'),
    'ScriptEngineMinorVersion': (NUMBER, 'Minor version of the engine'), 'ScriptEngineBuildVersion': (NUMBER, 'Build number of the engine'),
    'FormatNumber': (STRING, 'Number formatted as text'), 'FormatCurrency': (STRING, 'Amount formatted as currency'),
    'FormatPercent': (STRING, 'Number formatted as a percentage'), 'FormatDateTime': (STRING, 'Date or time formatted as text'),
    'WeekdayName': (STRING, 'Name of a day of the week'), 'MonthName': (STRING, 'Name of a month'),
    'Round': (NUMBER, 'Number rounded to some decimals'), 'Escape': (STRING, 'String with special characters encoded'),
    'Unescape': (STRING, 'String with encoded characters decoded'), 'Eval': (VARIANT, 'Value of an expression'),
    'Execute': (VARIANT, 'Runs statements'), 'ExecuteGlobal': (VARIANT, 'Runs statements in the global scope'),
    'GetRef': (OBJECT, 'Reference to a procedure, for an event handler'),
}
# Objects the object-returning functions give (resolved in the ActiveX and
# script tables when those exist).
RET_OBJ = {'CreateObject': 'Object', 'GetObject': 'Object', 'LoadPicture': 'Picture', 'GetRef': 'Function'}


def build_vbs():
    source = load_source('vbscript-globals.json')
    rows = []
    for ident, fn in enumerate(source['functions'], 1):
        ret, hint = FUNCTIONS[fn['name']]
        params = ['[%s]' % p['name'] if p['optional'] else p['name'] for p in fn['params']]
        if fn['name'] == 'CreateObject' and params:
            params[0] = '"=X'
        rows.append([ident, fn['name'], FUNCTION, ret, RET_OBJ.get(fn['name'], ''), params, hint, '',
                     'vbs/' + fn['name'].lower() + '.htm'])
    for ident, const in enumerate(source['constants'], 1001):
        rows.append([ident, const['name'], CONST, NUMBER, '', '', 'Constant, value %s' % const['value'], '',
                     'vbs/constants.htm'])
    return {'VbsFunc.d': write_table('VbsFunc.d', MEMBER_FIELDS, rows)}


# The VBScript objects: Err (a global instance) and the regular-expression
# family read from the type library facts. Result objects of the members
# that give an untyped object are named here.
COM_TYPES = {'BSTR': STRING, 'VARIANT_BOOL': BOOLEAN, 'LONG': NUMBER, 'VARIANT': VARIANT}
REGEXP_OBJECTS = {'RegExp': 'IRegExp2', 'Match': 'IMatch2', 'MatchCollection': 'IMatchCollection2',
                  'SubMatches': 'ISubMatches'}
REGEXP_RESULTS = {('RegExp', 'Execute'): 'MatchCollection', ('Match', 'SubMatches'): 'SubMatches',
                  ('MatchCollection', 'Item'): 'Match'}
REGEXP_HINTS = {
    ('RegExp', 'Pattern'): 'Regular expression to search for', ('RegExp', 'IgnoreCase'): 'Matching ignores letter case when true',
    ('RegExp', 'Global'): 'Finds every match when true, only the first when false',
    ('RegExp', 'Multiline'): 'The ^ and $ anchors match at line breaks when true',
    ('RegExp', 'Execute'): 'Searches a string and gives the matches found',
    ('RegExp', 'Test'): 'True when the pattern occurs in a string',
    ('RegExp', 'Replace'): 'String with the matches replaced by a text',
    ('Match', 'Value'): 'Text of the match', ('Match', 'FirstIndex'): 'Zero-based position of the match in the string',
    ('Match', 'Length'): 'Number of characters matched', ('Match', 'SubMatches'): 'Texts of the parenthesised groups',
    ('MatchCollection', 'Item'): 'One match by its index', ('MatchCollection', 'Count'): 'Number of matches',
    ('SubMatches', 'Item'): 'Text of one group by its index', ('SubMatches', 'Count'): 'Number of groups',
}
# The Err object (hand-written: its members are part of the language).
ERR_MEMBERS = [
    ('Number', PROPERTY, NUMBER, [], 'Code of the last run-time error, 0 when none'),
    ('Description', PROPERTY, STRING, [], 'Text describing the last error'),
    ('Source', PROPERTY, STRING, [], 'Name of the object or program that raised the error'),
    ('HelpFile', PROPERTY, STRING, [], 'Help file that explains the error'),
    ('HelpContext', PROPERTY, NUMBER, [], 'Topic number in the help file'),
    ('Clear', METHOD, VARIANT, [], 'Resets the error information'),
    ('Raise', METHOD, VARIANT, ['number', '[source]', '[description]', '[helpfile]', '[helpcontext]'],
     'Raises a run-time error'),
]


# The picture object LoadPicture gives (hand-written).
PICTURE_MEMBERS = [('Handle', NUMBER, 'Handle of the picture for system calls'),
                   ('hPal', NUMBER, 'Handle of the palette of the picture'),
                   ('Type', NUMBER, 'Kind of picture: 1 bitmap, 2 metafile, 3 icon, 4 enhanced metafile'),
                   ('Width', NUMBER, 'Width of the picture in hundredths of a millimetre'),
                   ('Height', NUMBER, 'Height of the picture in hundredths of a millimetre')]


def build_vbs_objects():
    env = Environment()
    err = env.add_object('Err', True, False, 'vbs/err.htm')
    for name, kind, ret, params, hint in ERR_MEMBERS:
        env.add_member(err, name, kind, ret, '', params, hint, (), 'vbs/err_%s.htm' % name.lower())
    picture = env.add_object('Picture', False, False, 'vbs/picture.htm')
    for name, ret, hint in PICTURE_MEMBERS:
        env.add_member(picture, name, PROPERTY, ret, '', (), hint, (), 'vbs/picture_%s.htm' % name.lower())
    source = load_source('wine-vbsregexp55.json')
    for obj_name, iface in REGEXP_OBJECTS.items():
        obj = env.add_object(obj_name, False, False, 'vbs/%s.htm' % obj_name.lower())
        for m in source['interfaces'][iface]['members']:
            if m['name'].startswith('_'):
                continue
            ret_obj = REGEXP_RESULTS.get((obj_name, m['name']), '')
            ret = OBJECT if ret_obj else COM_TYPES[m['type'] if m['kind'] == 'property' else m['returns']]
            kind = METHOD if m['kind'] == 'method' else PROPERTY
            params = [p['name'] for p in m.get('params', [])]
            if obj_name == 'MatchCollection' and m['name'] == 'Item' or obj_name == 'SubMatches' and m['name'] == 'Item':
                params = ['index']
            values = ['=b'] if ret == BOOLEAN and kind == PROPERTY else []
            env.add_member(obj, m['name'], kind, ret, ret_obj, params, REGEXP_HINTS[(obj_name, m['name'])], values,
                           'vbs/%s_%s.htm' % (obj_name.lower(), m['name'].lower()))
    return env.write('VbsObj.d', 'VbsObjPM.d')
