"""The script host tables (WSObj/WSObjPM) and the ActiveX component tables
(ActXObj/ActXObjPM: the file system object family, Dictionary, Encoder),
both from the typed interface facts in src/wsh-scripting.json."""
from dtable import load_source
from host_hints import hint_for
from obj_common import Environment, VARIANT, NUMBER, BOOLEAN, STRING, OBJECT, ARRAY, DATE, METHOD, PROPERTY

# Our object name for each interface of the source, per environment.
HOST_OBJECTS = {
    'WshShell': 'IWshRuntimeLibrary.WshShell', 'WshNetwork': 'IWshRuntimeLibrary.WshNetwork',
    'WshShortcut': 'IWshRuntimeLibrary.WshShortcut', 'WshUrlShortcut': 'IWshRuntimeLibrary.WshURLShortcut',
    'WshEnvironment': 'IWshRuntimeLibrary.WshEnvironment', 'WshCollection': 'IWshRuntimeLibrary.WshCollection',
    'WshScriptExec': 'IWshRuntimeLibrary.WshExec', 'WshArguments': 'WshArguments', 'WshNamed': 'WshNamed',
    'WshUnnamed': 'WshUnnamed', 'WshController': 'WSHControllerLibrary.WSHController', 'Signer': 'ScriptSigner.Signer'}
ACTX_OBJECTS = {
    'FileSystemObject': 'Scripting.FileSystemObject', 'Drive': 'Scripting.Drive', 'Drives': 'Scripting.Drives',
    'Folder': 'Scripting.Folder', 'Folders': 'Scripting.Folders', 'File': 'Scripting.File', 'Files': 'Scripting.Files',
    'TextStream': 'Scripting.TextStream', 'Dictionary': 'Scripting.Dictionary', 'Encoder': 'Scripting.Encoder'}
# Source type → our object name (the stream halves are one TextStream).
OBJECT_TYPES = {
    'TextStreamWriter': 'TextStream', 'TextStreamReader': 'TextStream', 'IWshRuntimeLibrary.TextStreamWriter': 'TextStream',
    'IWshRuntimeLibrary.TextStreamReader': 'TextStream', 'WshArguments': 'WshArguments', 'WshNamed': 'WshNamed',
    'WshUnnamed': 'WshUnnamed', 'WshCollection': 'WshCollection', 'WshExec': 'WshScriptExec',
    'WshShortcut | WshURLShortcut': 'WshShortcut', 'Folder': 'Folder', 'File': 'File', 'Drive': 'Drive',
    'TextStream': 'TextStream'}
# Collections: the object itself, and the object of one item.
COLLECTIONS = {'Drives': 'Drives-Drive', 'Files': 'Files-File', 'Folders': 'Folders-Folder'}
SIMPLE = {'number': NUMBER, 'string': STRING, 'boolean': BOOLEAN, 'VarDate': DATE, 'void': VARIANT, 'any': VARIANT}
# Parameters whose values are offered (our choice of the designed line forms).
PARAM_LINES = {
    'IOMode': '=1,2,8', 'Tristate': '=-2,-1,0', 'SpecialFolderConst': '=0,1,2', 'StandardStreamTypes': '=0,1,2',
    'WindowStyle': '=0,1,2,3,4,5,6,7,8,9,10', 'EventType': '=0,1,2,4,8,16',
    '"REG_SZ" | "REG_DWORD" | "REG_BINARY" | "REG_EXPAND_SZ"': '"=REG_SZ,REG_DWORD,REG_BINARY,REG_EXPAND_SZ',
}
PROPERTY_VALUES = {'CompareMethod': ['0', '1', '2'], 'ShortcutWindowStyle': ['1', '3', '7']}


def member_type(ts_type):
    if ts_type in SIMPLE:
        return SIMPLE[ts_type], ''
    if ts_type in COLLECTIONS:
        return OBJECT, COLLECTIONS[ts_type]
    if ts_type in OBJECT_TYPES:
        return OBJECT, OBJECT_TYPES[ts_type]
    if ts_type.startswith('SafeArray<'):
        return ARRAY, ''
    if ts_type.startswith('WshEnvironment'):
        return OBJECT, 'WshEnvironment'
    if ts_type.startswith('ActiveXObjectNameMap'):
        return OBJECT, ''
    if ts_type in ('FileAttribute', 'DriveTypeConst', 'WshExecStatus', 'PopupSelection', 'CompareMethod',
                   'ShortcutWindowStyle'):
        return NUMBER, ''
    return VARIANT, ''


def param_line(p):
    if p['type'] == 'boolean':
        return '=b'
    if p['type'] in PARAM_LINES:
        return PARAM_LINES[p['type']]
    return '[%s]' % p['name'] if p['optional'] else p['name']


def add_members(env, obj, members, help_dir):
    seen = set()
    for m in members:
        name = m.get('name')
        if m['kind'] not in ('method', 'property') or name in seen or name.endswith('_typekey'):
            continue
        seen.add(name)
        help_file = '%s/%s_%s.htm' % (help_dir, obj[0].lower(), name.lower())
        if m['kind'] == 'method':
            ret, ret_obj = member_type(m['returns'] or 'void')
            params = [param_line(p) for p in m['params']]
            if name in ('CreateObject', 'GetObject') and obj[0] == 'WScript':
                params = ['"=X' if i == 0 and name == 'CreateObject' else line for i, line in enumerate(params)]
            env.add_member(obj, name, METHOD, ret, ret_obj, params, hint_for(obj[0], name), help_file=help_file)
        else:
            ret, ret_obj = member_type(m['type'])
            values = ['=b'] if ret == BOOLEAN and not m.get('readonly') else PROPERTY_VALUES.get(m['type'], [])
            env.add_member(obj, name, PROPERTY, ret, ret_obj, (), hint_for(obj[0], name), values, help_file)


def build_host():
    source = load_source('wsh-scripting.json')
    env = Environment()
    wscript = env.add_object('WScript', True, False, 'wsh/wscript.htm')
    add_members(env, wscript, source['vars']['WScript']['members'], 'wsh')
    for name, iface in HOST_OBJECTS.items():
        add_members(env, env.add_object(name, False, False, 'wsh/%s.htm' % name.lower()),
                    source['interfaces'][iface]['members'], 'wsh')
    return env.write('WSObj.d', 'WSObjPM.d')


def build_actx():
    source = load_source('wsh-scripting.json')
    env = Environment()
    for name, iface in ACTX_OBJECTS.items():
        add_members(env, env.add_object(name, False, False, 'fso/%s.htm' % name.lower()),
                    source['interfaces'][iface]['members'], 'fso')
    return env.write('ActXObj.d', 'ActXObjPM.d')
