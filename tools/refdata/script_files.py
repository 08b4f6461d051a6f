"""The tables of script job files (.wsf) and script component files (.wsc):
their tag, attribute and value tables (TWsf10/PWsf10/VWsf10 and
TWsc10/PWsc10/VWsc10, the schema of the HTML sets), the extra functions of
each file kind (WsfFunc, WscFunc) and the component's own objects
(WscObj/WscObjPM). Hand-written: no source gives them."""
from dtable import write_table
from html_tables import PARAM_FIELDS, TAG_FIELDS, VALUE_FIELDS
from obj_common import MEMBER_FIELDS, Environment, OBJECT, STRING, VARIANT, FUNCTION, PROPERTY
from page_hints import EVENT_WHEN

# Value rows shared by both sets: Id, name, hint, values. Id 1 is the file
# type the editor's links follow; id 13 stays unused: insertion treats that
# value type as a language code.
VALUE_TYPES = [
    (1, 'URI', 'Address of a file', ['?uri']),
    (2, 'ScriptLanguage', 'Script language of the block', ['JScript', 'VBScript', 'JavaScript']),
    (3, 'Boolean', 'true or false', ['true', 'false']),
    (4, 'ProgId', 'Program identifier of an ActiveX component', ['?progid']),
    (5, 'XmlVersion', 'Version of the XML rules the file follows', ['1.0']),
    (6, 'YesNo', 'yes or no', ['yes', 'no']),
    (7, 'Charset', 'Character encoding of the file', ['UTF-8', 'UTF-16', 'ISO-8859-1', 'windows-1252']),
    (8, 'ArgumentType', 'Kind of value a named argument takes', ['string', 'boolean', 'simple']),
    (9, 'ImplementsType', 'Interface handler the component implements', ['ASP', 'Behavior']),
    (10, 'AttachTarget', 'Object whose event the handler follows', ['document', 'element', 'window']),
    (11, 'EventName', 'Event of the page', sorted(EVENT_WHEN)),
    (12, 'Text', 'Free value: a name, identifier or text', []),
]
VALUE_ID = {name: ident for ident, name, _, _ in VALUE_TYPES}

# Attributes: name, value type (None: free value), required, hint.
XML_DECL = [('version', 'XmlVersion', True, 'Version of the XML rules, 1.0'),
            ('standalone', 'YesNo', False, 'Whether the file refers to no outside definitions'),
            ('encoding', 'Charset', False, 'Character encoding of the file')]
SWITCHES = [('error', 'Boolean', False, 'Shows syntax and run-time errors in a message box'),
            ('debug', 'Boolean', False, 'Lets the script debugger start on errors and breakpoints')]
OBJECT_ATTRS = [('id', None, True, 'Name the scripts use for the object'),
                ('classid', None, False, 'Class identifier of the object, as clsid:{...}'),
                ('progid', 'ProgId', False, 'Program identifier of the object'),
                ('events', 'Boolean', False, 'Whether the scripts may handle events of the object')]
REFERENCE_ATTRS = [('object', 'ProgId', False, 'Program identifier whose type library is referenced'),
                   ('guid', None, False, 'Identifier of the type library'),
                   ('version', None, False, 'Version of the type library')]
RESOURCE_ATTRS = [('id', None, True, 'Name getResource uses for the text')]

# Tags: name, Closed (0 no end tag, 1 end tag required, 2 may be left out),
# children, attributes, hint.
WSF_TAGS = [
    ('?XML', 0, [], XML_DECL, 'Marks the file as XML, checked strictly'),
    ('?job', 0, [], SWITCHES, 'Error and debugging switches of the jobs'),
    ('package', 1, ['job'], [], 'Holds several jobs in one file'),
    ('job', 1, ['runtime', 'script', 'object', 'reference', 'resource', '?job'],
     [('id', None, False, 'Name of the job, chosen with //job:name')], 'One job: its scripts, objects and resources'),
    ('script', 1, [], [('language', 'ScriptLanguage', True, 'Script language of the block'),
                       ('src', 'URI', False, 'Script file to include')], 'Script code of the job, or a file to include'),
    ('object', 0, [], OBJECT_ATTRS, 'Object created for the job, usable by its id'),
    ('reference', 0, [], REFERENCE_ATTRS, 'Makes the constants of a type library usable'),
    ('resource', 1, [], RESOURCE_ATTRS, 'Text kept apart from the code, read with getResource'),
    ('runtime', 1, ['description', 'named', 'unnamed', 'example', 'usage'], [],
     'Arguments of the job, shown by ShowUsage'),
    ('named', 0, [], [('name', None, True, 'Name of the argument, given as /name'),
                      ('helpstring', None, False, 'Description shown by ShowUsage'),
                      ('type', 'ArgumentType', False, 'Kind of value the argument takes'),
                      ('required', 'Boolean', False, 'Whether the argument must be given')],
     'Named argument of the job'),
    ('unnamed', 0, [], [('name', None, True, 'Name shown for the argument by ShowUsage'),
                        ('helpstring', None, False, 'Description shown by ShowUsage'),
                        ('many', 'Boolean', False, 'Whether the argument may be repeated'),
                        ('required', 'Boolean', False, 'Whether the argument must be given')],
     'Argument of the job given without a name'),
    ('description', 1, [], [], 'Description of the job shown by ShowUsage'),
    ('example', 1, [], [], 'Example call shown by ShowUsage'),
    ('usage', 1, [], [], 'Text that replaces the whole ShowUsage output'),
]
WSC_TAGS = [
    ('?XML', 0, [], XML_DECL, 'Marks the file as XML, checked strictly'),
    ('?component', 0, [], SWITCHES, 'Error and debugging switches of the component'),
    ('package', 1, ['component'], [], 'Holds several components in one file'),
    ('component', 1, ['registration', 'public', 'implements', 'script', 'object', 'reference', 'resource', 'comment',
                      '?component'],
     [('id', None, False, 'Name of the component, used by createComponent')], 'One script component'),
    ('registration', 1, ['script'], [('progid', None, False, 'Program identifier the component registers'),
                                     ('classid', None, False, 'Class identifier the component registers'),
                                     ('description', None, False, 'Description stored in the registry'),
                                     ('version', None, False, 'Version number of the component'),
                                     ('remotable', 'Boolean', False, 'Whether the component may run on another computer')],
     'How the component is registered'),
    ('public', 1, ['property', 'method', 'event'], [], 'The members the component exposes'),
    ('property', 2, ['get', 'put'], [('name', None, True, 'Name of the property'),
                                     ('internalName', None, False, 'Variable that holds the value'),
                                     ('get', None, False, 'Function that reads the property'),
                                     ('put', None, False, 'Function that writes the property'),
                                     ('dispid', None, False, 'Dispatch identifier of the property')],
     'Property the component exposes'),
    ('get', 0, [], [('internalName', None, False, 'Function that reads the property')], 'The property can be read'),
    ('put', 0, [], [('internalName', None, False, 'Function that writes the property')], 'The property can be written'),
    ('method', 2, ['parameter'], [('name', None, True, 'Name of the method'),
                                  ('internalName', None, False, 'Function that carries out the method'),
                                  ('dispid', None, False, 'Dispatch identifier of the method')],
     'Method the component exposes'),
    ('parameter', 0, [], [('name', None, True, 'Name of the parameter')], 'Parameter of a method'),
    ('event', 0, [], [('name', None, True, 'Name of the event'),
                      ('dispid', None, False, 'Dispatch identifier of the event')], 'Event the component can fire'),
    ('implements', 1, ['attach', 'property', 'method', 'event'],
     [('type', 'ImplementsType', True, 'Interface handler: ASP or Behavior'),
      ('id', None, False, 'Name for the handler when names collide'),
      ('default', 'Boolean', False, 'Whether the members of the handler are reachable without its id')],
     'Interface handler the component uses'),
    ('attach', 0, [], [('event', 'EventName', True, 'Event the behavior follows'),
                       ('handler', None, True, 'Function run on the event'),
                       ('for', 'AttachTarget', False, 'Object whose event is followed')],
     'Runs a function on an event of the page'),
    ('script', 1, [], [('language', 'ScriptLanguage', True, 'Script language of the block')], 'Script code of the component'),
    ('object', 0, [], OBJECT_ATTRS, 'Object created for the component, usable by its id'),
    ('reference', 0, [], REFERENCE_ATTRS, 'Makes the constants of a type library usable'),
    ('resource', 1, [], RESOURCE_ATTRS, 'Text kept apart from the code, read with getResource'),
    ('comment', 1, [], [], 'Comment that is not part of the component'),
]
TOP = {'wsf': ['?XML', '?job', 'package', 'job'], 'wsc': ['?XML', '?component', 'package', 'component']}


def tag_set(kind, tags):
    """The three tables of one set; tag ids from 1 in table order."""
    tag_rows, param_rows = [], []
    for ident, (name, closed, children, attrs, hint) in enumerate(tags, 1):
        help_file = '%s/%s.htm' % (kind, name.replace('?', 'pi_').lower())
        tag_rows.append([ident, name, False, False, False, closed, False, False, hint, help_file, children, [],
                         False, False])
        for attr, value_type, required, attr_hint in attrs:
            param_rows.append([ident, attr, VALUE_ID[value_type or 'Text'], required, attr_hint, 0,
                               len(param_rows) + 1, False])
    first = len(tag_rows) + 1
    tag_rows += [
        [first, '!--', False, False, False, 0, False, False, 'Comment, not part of the file', '', [], [], False, False],
        [first + 1, '__always', False, False, False, 0, False, False, 'Offered anywhere outside a tag', '', ['!--'], [],
         False, False],
        [first + 2, 'EMPTY', False, False, False, 0, False, False, 'Offered where no element encloses the caret', '',
         TOP[kind], [], False, False],
    ]
    return tag_rows, param_rows


def build_tag_sets():
    assert all(ident != 13 for ident, _, _, _ in VALUE_TYPES)
    values = [[ident, name, hint, '', lines] for ident, name, hint, lines in VALUE_TYPES]
    counts = {}
    for kind, tags in (('Wsf', WSF_TAGS), ('Wsc', WSC_TAGS)):
        tag_rows, param_rows = tag_set(kind.lower(), tags)
        counts['T%s10.d' % kind] = write_table('T%s10.d' % kind, TAG_FIELDS, tag_rows)
        counts['P%s10.d' % kind] = write_table('P%s10.d' % kind, PARAM_FIELDS, param_rows)
        counts['V%s10.d' % kind] = write_table('V%s10.d' % kind, VALUE_FIELDS, values)
    return counts


def function_rows(functions, help_dir):
    """Rows of a function table: name, result, result object, parameter lines, hint."""
    return [[ident, name, FUNCTION, ret, ret_obj, params, hint, [], '%s/%s.htm' % (help_dir, name.lower())]
            for ident, (name, ret, ret_obj, params, hint) in enumerate(functions, 1)]


GET_RESOURCE = ('getResource', STRING, '', ['resourceID'], 'Text of a resource element by its id')
WSF_FUNCTIONS = [GET_RESOURCE]
WSC_FUNCTIONS = [
    GET_RESOURCE,
    ('createComponent', OBJECT, '', ['componentID'], 'Creates another component of the same file by its id'),
    ('fireEvent', VARIANT, '', ['eventName'], 'Fires an event the component declared'),
    ('createEventObject', OBJECT, 'event', [], 'Makes an event object for a behavior event'),
    ('attachNotification', VARIANT, '', ['handler'], 'Lets a function receive the notifications of the behavior'),
]
# The component's own context: its members are globals of the component's
# scripts. They give objects of the page and server-page environments.
COMPONENT_MEMBERS = [
    ('element', 'HTMLElement', 'Element the behavior is attached to'),
    ('Request', 'Request', 'Request of the page that uses the component'),
    ('Response', 'Response', 'Response of the page that uses the component'),
    ('Server', 'Server', 'Server of the page that uses the component'),
    ('Session', 'Session', 'Session of the user of the page'),
    ('Application', 'Application', 'Application the page belongs to'),
]


def build_script_extras():
    counts = {'WsfFunc.d': write_table('WsfFunc.d', MEMBER_FIELDS, function_rows(WSF_FUNCTIONS, 'wsf')),
              'WscFunc.d': write_table('WscFunc.d', MEMBER_FIELDS, function_rows(WSC_FUNCTIONS, 'wsc'))}
    env = Environment()
    component = env.add_object('ScriptComponent', False, True, 'wsc/component.htm')
    for name, ret_obj, hint in COMPONENT_MEMBERS:
        env.add_member(component, name, PROPERTY, OBJECT, ret_obj, hint=hint, help_file='wsc/%s.htm' % name.lower())
    counts.update(env.write('WscObj.d', 'WscObjPM.d'))
    return counts
