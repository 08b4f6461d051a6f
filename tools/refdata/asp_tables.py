"""The server-page object tables: AspObj51/AspObjPM51 (servers of the NT
family) and AspObj402/AspObjPM402 (the older server, without the error
object and the page-transfer methods), from the interface facts in
src/asp.json."""
from dtable import load_source
from obj_common import Environment, VARIANT, NUMBER, BOOLEAN, STRING, OBJECT, DATE, ARRAY, METHOD, PROPERTY

# Our object name, its interface, and whether it is a global instance.
OBJECTS = [('Request', 'IRequest', True), ('Response', 'IResponse', True), ('Server', 'IServer', True),
           ('Session', 'ISessionObject', True), ('Application', 'IApplicationObject', True),
           ('ObjectContext', None, True), ('ASPError', 'IASPError', False),
           ('RequestDictionary', 'IRequestDictionary', False), ('StringList', 'IStringList', False),
           ('ReadCookie', 'IReadCookie', False), ('WriteCookie', 'IWriteCookie', False),
           ('VariantDictionary', 'IVariantDictionary', False)]
COM_TYPES = {'BSTR': STRING, 'VARIANT_BOOL': BOOLEAN, 'LONG': NUMBER, 'int': NUMBER, 'DATE': DATE, 'VARIANT': VARIANT}
# Members that give objects ("A-B": the collection, then one of its items).
RESULT_OBJECTS = {
    ('Request', 'Item'): 'StringList', ('Request', 'QueryString'): 'RequestDictionary-StringList',
    ('Request', 'Form'): 'RequestDictionary-StringList', ('Request', 'Body'): 'RequestDictionary-StringList',
    ('Request', 'ServerVariables'): 'RequestDictionary-StringList',
    ('Request', 'ClientCertificate'): 'RequestDictionary', ('Request', 'Cookies'): 'RequestDictionary-ReadCookie',
    ('Response', 'Cookies'): 'RequestDictionary-WriteCookie', ('Session', 'StaticObjects'): 'VariantDictionary',
    ('Session', 'Contents'): 'VariantDictionary', ('Application', 'StaticObjects'): 'VariantDictionary',
    ('Application', 'Contents'): 'VariantDictionary', ('Server', 'GetLastError'): 'ASPError',
    ('Server', 'CreateObject'): '',
}
# Methods whose result the source leaves untyped.
METHOD_RESULTS = {('Server', 'HTMLEncode'): STRING, ('Server', 'MapPath'): STRING, ('Server', 'URLEncode'): STRING,
                  ('Server', 'URLPathEncode'): STRING, ('Response', 'IsClientConnected'): BOOLEAN,
                  ('Request', 'BinaryRead'): ARRAY}
# The transaction object has no interface in the source.
OBJECT_CONTEXT = [('SetComplete', 'Votes to commit the transaction of the page'),
                  ('SetAbort', 'Votes to cancel the transaction of the page')]
# Members the older server does not have.
NEWER = {('Server', 'Execute'), ('Server', 'Transfer'), ('Server', 'GetLastError'),
         ('VariantDictionary', 'Remove'), ('VariantDictionary', 'RemoveAll')}
HINTS = {
    ('Request', 'QueryString'): 'Values of the query part of the address', ('Request', 'Form'): 'Values posted by a form',
    ('Request', 'ServerVariables'): 'Values of the server environment', ('Request', 'Cookies'): 'Cookies the browser sent',
    ('Response', 'Write'): 'Sends text to the browser', ('Response', 'Redirect'): 'Sends the browser to another address',
    ('Response', 'End'): 'Stops the page and sends what was written', ('Response', 'Cookies'): 'Cookies to send to the browser',
    ('Server', 'CreateObject'): 'Creates a component by program identifier',
    ('Server', 'MapPath'): 'Physical path of a virtual path', ('Server', 'HTMLEncode'): 'Text with markup characters escaped',
    ('Server', 'URLEncode'): 'Text encoded for use in an address', ('Server', 'GetLastError'): 'The last error of the page',
    ('Session', 'Abandon'): 'Ends the session', ('Application', 'Lock'): 'Keeps other pages from changing the variables',
    ('Application', 'UnLock'): 'Lets other pages change the variables again',
    ('Request', 'Item'): 'Value of a name from any of the request collections', ('Request', 'Body'): 'Values of the request body',
    ('Request', 'ClientCertificate'): 'Fields of the certificate the browser sent',
    ('Request', 'TotalBytes'): 'Size of the request body in bytes', ('Request', 'BinaryRead'): 'Reads bytes of the request body',
    ('Response', 'Buffer'): 'Holds the output until the page ends or is flushed', ('Response', 'ContentType'): 'Media type of the output',
    ('Response', 'Expires'): 'Minutes the browser may keep the page', ('Response', 'ExpiresAbsolute'): 'Moment the cached page expires',
    ('Response', 'Status'): 'Status line sent to the browser', ('Response', 'Add'): 'Adds a header line',
    ('Response', 'AddHeader'): 'Adds a header line', ('Response', 'AppendToLog'): 'Adds text to the server log entry',
    ('Response', 'BinaryWrite'): 'Sends bytes unchanged', ('Response', 'Clear'): 'Discards the buffered output',
    ('Response', 'Flush'): 'Sends the buffered output now', ('Response', 'WriteBlock'): 'Sends one block of the page',
    ('Response', 'IsClientConnected'): 'True while the browser is still connected', ('Response', 'CharSet'): 'Character set named in the content type',
    ('Response', 'Pics'): 'Adds a content rating header', ('Response', 'CacheControl'): 'Whether proxies may cache the output',
    ('Server', 'ScriptTimeout'): 'Seconds a page may run', ('Server', 'URLPathEncode'): 'Path encoded for use in an address',
    ('Server', 'Execute'): 'Runs another page and comes back', ('Server', 'Transfer'): 'Hands the request over to another page',
    ('Session', 'SessionID'): 'Number of the session', ('Session', 'Value'): 'A session variable by name',
    ('Session', 'Timeout'): 'Minutes of inactivity before the session ends', ('Session', 'CodePage'): 'Code page of the output',
    ('Session', 'LCID'): 'Locale used for dates and numbers', ('Session', 'StaticObjects'): 'Objects declared for the session',
    ('Session', 'Contents'): 'Variables of the session', ('Application', 'Value'): 'An application variable by name',
    ('Application', 'StaticObjects'): 'Objects declared for the application', ('Application', 'Contents'): 'Variables of the application',
    ('ASPError', 'ASPCode'): 'Error code of the page server', ('ASPError', 'Number'): 'Error number of the component',
    ('ASPError', 'Category'): 'Where the error came from', ('ASPError', 'File'): 'Page in which the error happened',
    ('ASPError', 'Line'): 'Line of the error', ('ASPError', 'Column'): 'Column of the error',
    ('ASPError', 'Description'): 'Short text of the error', ('ASPError', 'ASPDescription'): 'Longer text of the error',
    ('ASPError', 'Source'): 'Source line that caused the error',
    ('WriteCookie', 'Expires'): 'When the cookie expires', ('WriteCookie', 'Domain'): 'Domain the cookie is sent to',
    ('WriteCookie', 'Path'): 'Path the cookie is sent to', ('WriteCookie', 'Secure'): 'Sends the cookie only over secure connections',
}
BY_NAME = {'Item': 'One value by its name or index', 'Count': 'Number of values', 'Key': 'Name of a value by its index',
           'HasKeys': 'True when the cookie holds several values', 'Remove': 'Removes one variable',
           'RemoveAll': 'Removes every variable'}


def build_env(source, newer):
    env = Environment()
    for name, iface, default in OBJECTS:
        if name == 'ASPError' and not newer:
            continue
        obj = env.add_object(name, default, False, 'ref_%s.htm' % name.lower())
        if iface is None:
            for member, hint in OBJECT_CONTEXT:
                env.add_member(obj, member, METHOD, hint=hint, help_file='ref_%s_%s.htm' % (name.lower(), member.lower()))
            continue
        for m in source[iface]['members']:
            key = (name, m['name'])
            if m['name'].startswith('_') or key in NEWER and not newer:
                continue
            help_file = 'ref_%s_%s.htm' % (name.lower(), m['name'].lower())
            if key in RESULT_OBJECTS:
                ret, ret_obj = OBJECT, RESULT_OBJECTS[key]
            elif m['kind'] == 'method':
                ret, ret_obj = METHOD_RESULTS.get(key, VARIANT), ''
            else:
                ret, ret_obj = COM_TYPES[m['type']], ''
            if m['kind'] == 'method':
                params = ['"=X' if key == ('Server', 'CreateObject') else p['name'] for p in m['params']]
                env.add_member(obj, m['name'], METHOD, ret, ret_obj, params, HINTS.get(key) or BY_NAME.get(m['name'], ''), (), help_file)
            else:
                values = ['=b'] if ret == BOOLEAN and m.get('put') else []
                params = [p['name'] for p in m.get('index_params') or []]
                env.add_member(obj, m['name'], PROPERTY, ret, ret_obj, params, HINTS.get(key) or BY_NAME.get(m['name'], ''), values, help_file)
    return env


def build_asp():
    source = load_source('asp.json')
    counts = build_env(source, True).write('AspObj51.d', 'AspObjPM51.d')
    counts.update(build_env(source, False).write('AspObj402.d', 'AspObjPM402.d'))
    return counts
