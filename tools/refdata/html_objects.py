"""The page object tables HtmObj/HtmObjPM: the browser objects a page script
meets (window, document, navigator, location, history, screen, event, the
element and style objects, collections, text ranges) and one HTML_<TAG>
row per element holding what that element adds to every element's members
and to its own script-visible attributes. Members come from the interface
facts in src/mshtml-core.json (the interfaces of the browser generation
that completion offers) and src/dom-objects.json (the table-row, cell, body
and frame members of that generation); the rest is hand-written here."""
import re

from dtable import load_source
from html_tables import NOT_DOM
from obj_common import Environment, VARIANT, NUMBER, BOOLEAN, STRING, OBJECT, ARRAY, DATE, METHOD, PROPERTY
from page_hints import EVENT_WHEN, css_name, page_hint

# Our object name, whether it is a global instance, whether its members are
# globals, and the interfaces whose members it has (first one wins a name).
OBJECTS = [
    ('window', True, True, ['IHTMLWindow2', 'IHTMLWindow3', 'IHTMLWindow4']),
    ('document', False, False, ['IHTMLDocument2', 'IHTMLDocument3', 'IHTMLDocument4']),
    ('navigator', False, False, ['IOmNavigator']),
    ('location', False, False, ['IHTMLLocation']),
    ('history', False, False, ['IOmHistory']),
    ('screen', False, False, ['IHTMLScreen']),
    ('event', False, False, ['IHTMLEventObj', 'IHTMLEventObj2']),
    ('HTMLElement', False, False, ['IHTMLElement', 'IHTMLElement2', 'IHTMLElement3']),
    ('style', False, False, ['IHTMLStyle', 'IHTMLStyle2', 'IHTMLStyle3']),
    ('HTMLElementCollection', False, False, ['IHTMLElementCollection']),
    ('TextRange', False, False, ['IHTMLTxtRange']),
    ('selection', False, False, ['IHTMLSelectionObject']),
]
COLLECTION = 'HTMLElementCollection-'


def items_of(obj):
    return COLLECTION + obj


# Objects no interface of the source describes: (name, kind, result, result
# object, parameter lines).
HAND_OBJECTS = {
    'frames': [('length', PROPERTY, NUMBER, '', []), ('item', METHOD, OBJECT, 'window', ['index'])],
    'styleSheets': [('length', PROPERTY, NUMBER, '', []), ('item', METHOD, OBJECT, 'styleSheet', ['index'])],
    'styleSheet': [('href', PROPERTY, STRING, '', []), ('title', PROPERTY, STRING, '', []),
                   ('disabled', PROPERTY, BOOLEAN, '', []), ('readOnly', PROPERTY, BOOLEAN, '', []),
                   ('type', PROPERTY, STRING, '', []), ('media', PROPERTY, STRING, '', []), ('id', PROPERTY, STRING, '', []),
                   ('cssText', PROPERTY, STRING, '', []), ('owningElement', PROPERTY, OBJECT, 'HTMLElement', []),
                   ('parentStyleSheet', PROPERTY, OBJECT, 'styleSheet', []),
                   ('imports', PROPERTY, OBJECT, 'styleSheets-styleSheet', []),
                   ('rules', PROPERTY, OBJECT, 'styleSheetRules-styleSheetRule', []),
                   ('addRule', METHOD, NUMBER, '', ['selector', 'style', '[index]']),
                   ('removeRule', METHOD, VARIANT, '', ['[index]']),
                   ('addImport', METHOD, NUMBER, '', ['url', '[index]']),
                   ('removeImport', METHOD, VARIANT, '', ['index'])],
    'styleSheetRules': [('length', PROPERTY, NUMBER, '', []),
                        ('item', METHOD, OBJECT, 'styleSheetRule', ['index'])],
    'styleSheetRule': [('selectorText', PROPERTY, STRING, '', []), ('style', PROPERTY, OBJECT, 'style', []),
                       ('readOnly', PROPERTY, BOOLEAN, '', [])],
    'TextRectangle': [('left', PROPERTY, NUMBER, '', []), ('top', PROPERTY, NUMBER, '', []),
                      ('right', PROPERTY, NUMBER, '', []), ('bottom', PROPERTY, NUMBER, '', [])],
    'popup': [('document', PROPERTY, OBJECT, 'document', []), ('isOpen', PROPERTY, BOOLEAN, '', []),
              ('show', METHOD, VARIANT, '', ['x', 'y', 'width', 'height', '[element]']),
              ('hide', METHOD, VARIANT, '', [])],
    'clipboardData': [('getData', METHOD, STRING, '', ['"=Text,URL']),
                      ('setData', METHOD, BOOLEAN, '', ['"=Text,URL', 'data']),
                      ('clearData', METHOD, BOOLEAN, '', ['"=Text,URL,File,HTML,Image'])],
    'dataTransfer': [('getData', METHOD, STRING, '', ['"=Text,URL']),
                     ('setData', METHOD, BOOLEAN, '', ['"=Text,URL', 'data']),
                     ('clearData', METHOD, BOOLEAN, '', ['"=Text,URL,File,HTML,Image']),
                     ('dropEffect', PROPERTY, STRING, '', []), ('effectAllowed', PROPERTY, STRING, '', [])],
    'external': [('AddFavorite', METHOD, VARIANT, '', ['url', '[title]']),
                 ('AddChannel', METHOD, VARIANT, '', ['url']), ('IsSubscribed', METHOD, BOOLEAN, '', ['url']),
                 ('NavigateAndFind', METHOD, VARIANT, '', ['url', 'text', 'target']),
                 ('ShowBrowserUI', METHOD, VARIANT, '', ['"=LanguageDialog,OrganizeFavorites,PrivacySettings', 'null']),
                 ('AutoCompleteSaveForm', METHOD, VARIANT, '', ['form']),
                 ('menuArguments', PROPERTY, OBJECT, 'window', [])],
}
HAND_HINTS = {
    ('styleSheet', 'href'): 'Address of a linked style sheet', ('styleSheet', 'title'): 'Title of the style sheet',
    ('styleSheet', 'disabled'): 'Switches the style sheet off', ('styleSheet', 'readOnly'): 'True for a linked or imported sheet',
    ('styleSheet', 'type'): 'Type of the style sheet, text/css', ('styleSheet', 'media'): 'Media the style sheet is for',
    ('styleSheet', 'id'): 'Id of the element that brought the sheet', ('styleSheet', 'cssText'): 'Every rule of the sheet as text',
    ('styleSheet', 'owningElement'): 'STYLE or LINK element of the sheet', ('styleSheet', 'parentStyleSheet'): 'Sheet that imports this one',
    ('styleSheet', 'imports'): 'Sheets this one imports', ('styleSheet', 'rules'): 'Rules of the sheet',
    ('styleSheet', 'addRule'): 'Adds a rule for a selector', ('styleSheet', 'removeRule'): 'Removes a rule',
    ('styleSheet', 'addImport'): 'Imports another style sheet', ('styleSheet', 'removeImport'): 'Removes an imported sheet',
    ('styleSheetRule', 'selectorText'): 'Selector of the rule', ('styleSheetRule', 'style'): 'Declarations of the rule',
    ('styleSheetRule', 'readOnly'): 'True when the rule cannot be changed',
    ('clipboardData', 'getData'): 'Reads the clipboard in a format', ('clipboardData', 'setData'): 'Writes text to the clipboard',
    ('clipboardData', 'clearData'): 'Empties the clipboard, or one format of it',
    ('dataTransfer', 'getData'): 'Reads the dragged data in a format', ('dataTransfer', 'setData'): 'Sets the data to drag',
    ('dataTransfer', 'clearData'): 'Removes the dragged data, or one format of it',
    ('dataTransfer', 'dropEffect'): 'What a drop here does: copy, link, move or none',
    ('dataTransfer', 'effectAllowed'): 'What a drop of this data may do',
    ('external', 'AddFavorite'): 'Asks the user to add a page to the favourites',
    ('external', 'AddChannel'): 'Asks the user to subscribe to a channel', ('external', 'IsSubscribed'): 'True when the channel is subscribed',
    ('external', 'NavigateAndFind'): 'Loads a page and searches a text in it',
    ('external', 'ShowBrowserUI'): 'Opens one of the dialogs of the browser',
    ('external', 'AutoCompleteSaveForm'): 'Remembers the entries of a form for later completion',
    ('external', 'menuArguments'): 'Window the context menu script was called for',
}
HAND_VALUES = {('dataTransfer', 'dropEffect'): ['copy', 'link', 'move', 'none'],
               ('dataTransfer', 'effectAllowed'): ['copy', 'link', 'move', 'copyLink', 'copyMove', 'linkMove', 'all',
                                                   'none', 'uninitialized']}

COM_TYPES = {'BSTR': STRING, 'VARIANT_BOOL': BOOLEAN, 'LONG': NUMBER, 'short': NUMBER, 'float': NUMBER,
             'VARIANT': VARIANT, None: VARIANT, 'SAFEARRAY': ARRAY, 'DATE': DATE}
# Interface types that give one of our objects.
INTERFACE_OBJECTS = {
    'IHTMLWindow2*': 'window', 'IHTMLFramesCollection2*': 'frames-window', 'IHTMLLocation*': 'location',
    'IOmHistory*': 'history', 'IOmNavigator*': 'navigator', 'IHTMLDocument2*': 'document', 'IHTMLEventObj*': 'event',
    'IHTMLScreen*': 'screen', 'IHTMLElement*': 'HTMLElement', 'IHTMLElement': 'HTMLElement', 'IHTMLStyle*': 'style',
    'IHTMLCurrentStyle*': 'style', 'IHTMLRenderStyle*': 'style', 'IHTMLElementCollection*': items_of('HTMLElement'),
    'IHTMLSelectionObject*': 'selection', 'IHTMLTxtRange*': 'TextRange', 'IHTMLTxtRange': 'TextRange',
    'IHTMLFormElement*': 'HTML_FORM', 'IHTMLImageElementFactory*': 'HTML_IMG', 'IHTMLOptionElementFactory*': 'HTML_OPTION',
    'IHTMLStyleSheetsCollection*': 'styleSheets-styleSheet', 'IHTMLStyleSheet*': 'styleSheet',
    'IHTMLDataTransfer*': 'dataTransfer', 'IHTMLRect*': 'TextRectangle', 'IHTMLTableCaption*': 'HTML_CAPTION',
    'IHTMLFrameBase*': 'HTMLElement'}
# Members whose result the interface types leave open (or type too widely).
RESULTS = {
    ('window', 'opener'): 'window', ('window', 'external'): 'external', ('window', 'clipboardData'): 'clipboardData',
    ('window', 'createPopup'): 'popup', ('window', 'item'): 'window',
    ('document', 'all'): items_of('HTMLElement'), ('document', 'images'): items_of('HTML_IMG'),
    ('document', 'applets'): items_of('HTMLElement'), ('document', 'links'): items_of('HTML_A'),
    ('document', 'forms'): items_of('HTML_FORM'), ('document', 'anchors'): items_of('HTML_A'),
    ('document', 'scripts'): items_of('HTML_SCRIPT'), ('document', 'embeds'): items_of('HTMLElement'),
    ('document', 'plugins'): items_of('HTMLElement'), ('document', 'body'): 'HTML_BODY',
    ('document', 'documentElement'): 'HTML_HTML', ('document', 'childNodes'): items_of('HTMLElement'),
    ('document', 'parentWindow'): 'window', ('document', 'createDocumentFragment'): 'document',
    ('document', 'parentDocument'): 'document', ('document', 'createDocumentFromUrl'): 'document',
    ('HTMLElement', 'all'): items_of('HTMLElement'), ('HTMLElement', 'children'): items_of('HTMLElement'),
    ('HTMLElement', 'document'): 'document', ('HTMLElement', 'getElementsByTagName'): items_of('HTMLElement'),
    ('event', 'boundElements'): items_of('HTMLElement'),
    ('HTMLElementCollection', 'item'): 'HTMLElement', ('HTMLElementCollection', 'tags'): items_of('HTMLElement'),
    ('selection', 'createRange'): 'TextRange',
    ('HTML_FORM', 'elements'): items_of('HTMLElement'), ('HTML_FORM', 'item'): 'HTMLElement',
    ('HTML_FORM', 'tags'): items_of('HTMLElement'), ('HTML_SELECT', 'options'): items_of('HTML_OPTION'),
    ('HTML_SELECT', 'item'): 'HTML_OPTION', ('HTML_SELECT', 'tags'): items_of('HTML_OPTION'),
    ('HTML_TABLE', 'rows'): items_of('HTML_TR'), ('HTML_TABLE', 'tBodies'): items_of('HTML_TBODY'),
    ('HTML_TABLE', 'tHead'): 'HTML_THEAD', ('HTML_TABLE', 'tFoot'): 'HTML_TFOOT',
    ('HTML_TABLE', 'insertRow'): 'HTML_TR', ('HTML_TABLE', 'createTHead'): 'HTML_THEAD',
    ('HTML_TABLE', 'createTFoot'): 'HTML_TFOOT', ('HTML_TABLE', 'createCaption'): 'HTML_CAPTION',
    ('HTML_TR', 'cells'): items_of('HTML_TD'), ('HTML_TR', 'insertCell'): 'HTML_TD',
    ('HTML_FRAME', 'contentWindow'): 'window', ('HTML_IFRAME', 'contentWindow'): 'window',
}
# Members that are no script members, or that the generation did not have.
SKIPPED = {'_newEnum', 'Script'}

TAG_NAMES_LINE = None  # filled by build_page_objects: '"=' and the tag names
COMMANDS = ('BackColor,Bold,Copy,CreateBookmark,CreateLink,Cut,Delete,FontName,FontSize,ForeColor,FormatBlock,'
            'Indent,InsertButton,InsertHorizontalRule,InsertImage,InsertInputText,InsertOrderedList,'
            'InsertParagraph,InsertUnorderedList,Italic,JustifyCenter,JustifyFull,JustifyLeft,JustifyRight,'
            'Outdent,Paste,Print,Redo,Refresh,RemoveFormat,SaveAs,SelectAll,Underline,Undo,Unlink,Unselect')
WHERE = '"=beforeBegin,afterBegin,beforeEnd,afterEnd'
UNITS = '"=character,word,sentence,textedit'
ENDS = '"=StartToEnd,StartToStart,EndToStart,EndToEnd'
LANGUAGES = '"=JScript,VBScript,JavaScript'
EVENTS = '"=' + ','.join(sorted(EVENT_WHEN))
SCROLL = ('"=scrollbarUp,scrollbarDown,scrollbarLeft,scrollbarRight,scrollbarPageUp,scrollbarPageDown,'
          'scrollbarPageLeft,scrollbarPageRight,up,down,left,right,pageUp,pageDown,pageLeft,pageRight')
# Parameter lines by member and parameter name (our choice of the line
# forms; a value line carries no brackets even when the parameter is optional).
PARAM_LINES = {
    ('insertAdjacentHTML', 'where'): WHERE, ('insertAdjacentText', 'where'): WHERE,
    ('insertAdjacentElement', 'where'): WHERE, ('execCommand', 'cmdID'): '"=' + COMMANDS,
    ('setTimeout', 'language'): LANGUAGES, ('setInterval', 'language'): LANGUAGES,
    ('execScript', 'language'): LANGUAGES, ('attachEvent', 'event'): EVENTS,
    ('detachEvent', 'event'): EVENTS, ('fireEvent', 'bstrEventName'): EVENTS, ('doScroll', 'component'): SCROLL,
    ('expand', 'Unit'): UNITS, ('move', 'Unit'): UNITS, ('moveStart', 'Unit'): UNITS, ('moveEnd', 'Unit'): UNITS,
    ('setEndPoint', 'how'): ENDS, ('compareEndPoints', 'how'): ENDS, ('getAdjacentText', 'where'): WHERE,
    ('replaceAdjacentText', 'where'): WHERE, ('applyElement', 'where'): '"=outside,inside',
    ('scrollIntoView', 'varargStart'): '=b',
}
# Parameter names of the source that read better in a hint.
PARAM_NAMES = {('getElementsByName', 'v'): 'name', ('getElementById', 'v'): 'id', ('createRenderStyle', 'v'): 'name',
               ('contains', 'pChild'): 'element', ('applyElement', 'apply'): 'element', ('replace', 'bstr'): 'url',
               ('assign', 'bstr'): 'url', ('removeBehavior', 'cookie'): 'id'}
for _query in ('queryCommandSupported', 'queryCommandEnabled', 'queryCommandState', 'queryCommandIndeterm',
               'queryCommandText', 'queryCommandValue', 'execCommandShowHelp'):
    PARAM_LINES[(_query, 'cmdID')] = '"=' + COMMANDS
# The style members that take a style property name offer the members of the style object.
STYLE_NAME_PARAMS = {'setAttribute', 'getAttribute', 'removeAttribute', 'setExpression', 'getExpression',
                     'removeExpression'}
VALUES = {
    ('document', 'designMode'): ['on', 'off', 'inherit'], ('document', 'dir'): ['ltr', 'rtl'],
    ('HTMLElement', 'dir'): ['ltr', 'rtl'], ('HTMLElement', 'contentEditable'): ['true', 'false', 'inherit'],
    ('event', 'returnValue'): ['=b'], ('HTML_FORM', 'method'): ['get', 'post'],
    ('HTML_FORM', 'encoding'): ['application/x-www-form-urlencoded', 'multipart/form-data', 'text/plain'],
    ('HTML_FORM', 'target'): ['_blank', '_self', '_parent', '_top'], ('HTML_A', 'target'): ['_blank', '_self', '_parent', '_top'],
    ('HTML_IMG', 'start'): ['fileopen', 'mouseover'], ('HTML_INPUT', 'start'): ['fileopen', 'mouseover'],
    ('HTML_TEXTAREA', 'wrap'): ['soft', 'hard', 'off'], ('HTML_BODY', 'scroll'): ['yes', 'no', 'auto'],
    ('HTML_TABLE', 'frame'): ['void', 'above', 'below', 'hsides', 'lhs', 'rhs', 'vsides', 'box', 'border'],
    ('HTML_TABLE', 'rules'): ['none', 'groups', 'rows', 'cols', 'all'],
    ('HTML_FRAME', 'scrolling'): ['yes', 'no', 'auto'], ('HTML_IFRAME', 'scrolling'): ['yes', 'no', 'auto'],
    ('HTML_FRAME', 'frameBorder'): ['1', '0'], ('HTML_IFRAME', 'frameBorder'): ['1', '0'],
}

# Element interfaces of the source per tag, and the members of that
# generation that the row, cell, body and frame objects of the second source add.
TAG_INTERFACES = {'FORM': 'IHTMLFormElement', 'IMG': 'IHTMLImgElement', 'A': 'IHTMLAnchorElement',
                  'SELECT': 'IHTMLSelectElement', 'OPTION': 'IHTMLOptionElement', 'INPUT': 'IHTMLInputElement',
                  'TEXTAREA': 'IHTMLTextAreaElement', 'TABLE': 'IHTMLTable', 'FRAME': 'IHTMLFrameBase',
                  'IFRAME': 'IHTMLFrameBase'}
TAG_DOM = {'TR': 'tableRow', 'TD': 'tableCell', 'TH': 'tableCell', 'BODY': 'body', 'FRAME': 'frame',
           'IFRAME': 'iframe', 'OPTION': 'option'}
LAST_VERSION = 6
SECTION = [('rows', PROPERTY, OBJECT, items_of('HTML_TR'), []), ('insertRow', METHOD, OBJECT, 'HTML_TR', ['[index]']),
           ('deleteRow', METHOD, VARIANT, '', ['index']), ('moveRow', METHOD, OBJECT, 'HTML_TR', ['from', 'to'])]
LINK_PARTS = [(n, PROPERTY, STRING, '', []) for n in ('hash', 'host', 'hostname', 'pathname', 'port', 'protocol', 'search')]
TAG_EXTRA = {
    'BODY': [('createTextRange', METHOD, OBJECT, 'TextRange', []), ('scroll', PROPERTY, STRING, '', []),
             ('topMargin', PROPERTY, NUMBER, '', []), ('bottomMargin', PROPERTY, NUMBER, '', []),
             ('leftMargin', PROPERTY, NUMBER, '', []), ('rightMargin', PROPERTY, NUMBER, '', []),
             ('noWrap', PROPERTY, BOOLEAN, '', [])],
    'BUTTON': [('createTextRange', METHOD, OBJECT, 'TextRange', []), ('form', PROPERTY, OBJECT, 'HTML_FORM', [])],
    'OBJECT': [('object', PROPERTY, OBJECT, '', []), ('readyState', PROPERTY, NUMBER, '', []),
               ('form', PROPERTY, OBJECT, 'HTML_FORM', []), ('altHtml', PROPERTY, STRING, '', [])],
    'APPLET': [('object', PROPERTY, OBJECT, '', []), ('readyState', PROPERTY, NUMBER, '', [])],
    'SCRIPT': [('text', PROPERTY, STRING, '', []), ('event', PROPERTY, STRING, '', []),
               ('htmlFor', PROPERTY, STRING, '', []), ('readyState', PROPERTY, STRING, '', [])],
    'LINK': [('readyState', PROPERTY, STRING, '', []), ('styleSheet', PROPERTY, OBJECT, 'styleSheet', [])],
    'STYLE': [('readyState', PROPERTY, STRING, '', []), ('styleSheet', PROPERTY, OBJECT, 'styleSheet', [])],
    'AREA': LINK_PARTS, 'TBODY': SECTION, 'THEAD': SECTION, 'TFOOT': SECTION,
    'TABLE': [('cells', PROPERTY, OBJECT, items_of('HTML_TD'), []),
              ('moveRow', METHOD, OBJECT, 'HTML_TR', ['from', 'to'])],
    'MAP': [('areas', PROPERTY, OBJECT, items_of('HTML_AREA'), [])],
    'LABEL': [('form', PROPERTY, OBJECT, 'HTML_FORM', [])], 'LEGEND': [('form', PROPERTY, OBJECT, 'HTML_FORM', [])],
    'FIELDSET': [('form', PROPERTY, OBJECT, 'HTML_FORM', [])], 'TITLE': [('text', PROPERTY, STRING, '', [])],
}
TAG_EXTRA_HINTS = {
    ('BODY', 'scroll'): 'Whether the page shows scroll bars: yes, no or auto',
    ('BODY', 'topMargin'): 'Top margin of the page in pixels', ('BODY', 'bottomMargin'): 'Bottom margin of the page in pixels',
    ('BODY', 'leftMargin'): 'Left margin of the page in pixels', ('BODY', 'rightMargin'): 'Right margin of the page in pixels',
    ('BODY', 'noWrap'): 'The text of the page does not wrap', ('OBJECT', 'altHtml'): 'Markup shown when the object cannot be created',
    ('OBJECT', 'readyState'): 'Loading state of the object, 4 when complete', ('APPLET', 'readyState'): 'Loading state of the applet',
    ('APPLET', 'object'): 'The applet itself, for its public members', ('LINK', 'readyState'): 'Loading state of the linked file',
    ('STYLE', 'readyState'): 'Loading state of the style block', ('SCRIPT', 'readyState'): 'Loading state of the script',
    ('TABLE', 'moveRow'): 'Moves a row to another position; gives the row',
}


def com_result(type_name):
    if type_name in COM_TYPES:
        return COM_TYPES[type_name], ''
    if type_name in INTERFACE_OBJECTS:
        return OBJECT, INTERFACE_OBJECTS[type_name]
    return OBJECT, ''


def param_name(member, name):
    """The source's parameter name without its type prefix (bstrUrl → url)."""
    if (member, name) in PARAM_NAMES:
        return PARAM_NAMES[(member, name)]
    match = re.match(r'^(?:pvar|bstr|str|var|p|l|f|b)([A-Z]\w*)$', name)
    name = match.group(1) if match else name
    return name[0].lower() + name[1:]


def param_line(obj, member, p, first):
    line = PARAM_LINES.get((member, p['name']))
    if line:
        return line
    if obj == 'style' and member in STYLE_NAME_PARAMS and first:
        return 'O=style'
    if p['ctype'] == 'VARIANT_BOOL':
        return '=b'
    if p['name'] in ('eTag', 'tagName', 'v') and member in ('createElement', 'getElementsByTagName', 'tags'):
        return TAG_NAMES_LINE
    optional = p.get('default') is not None or p['ctype'] == 'VARIANT*'
    name = param_name(member, p['name'])
    return '[%s]' % name if optional else name


class PageObjects:
    """Fills the environment object by object, one member name once per object."""

    def __init__(self, css_keywords):
        self.env = Environment()
        self.css = css_keywords

    def add(self, obj, name, kind, ret, ret_obj, params, writable, hint=''):
        key = (obj[0], name)
        if key in RESULTS:
            ret, ret_obj = OBJECT, RESULTS[key]
        values = VALUES.get(key) or HAND_VALUES.get(key) or []
        if not values and kind == PROPERTY and writable:
            if obj[0] == 'style':
                values = self.css.get(css_name('float' if name == 'styleFloat' else name), [])
            elif ret == BOOLEAN:
                values = ['=b']
        self.env.add_member(obj, name, kind, ret, ret_obj, params, hint or page_hint(obj[0], name), values,
                            'dom/%s_%s.htm' % (obj[0].lower(), name.lower()))

    def add_interface(self, obj, iface, seen, skip=frozenset()):
        for m in iface['members']:
            name = m['name']
            if name in SKIPPED or name.lower() in seen or name.lower() in skip:
                continue
            seen.add(name.lower())
            if m['kind'] == 'method':
                ret, ret_obj = com_result(m['returns_guess'])
                params = [param_line(obj[0], name, p, i == 0) for i, p in enumerate(m['params'])]
                self.add(obj, name, METHOD, ret, ret_obj, params, False)
            else:
                ret, ret_obj = com_result(m['type'])
                self.add(obj, name, PROPERTY, ret, ret_obj, [], m.get('put'))

    def add_dom(self, obj, members, seen, skip):
        for m in members:
            name, version = m['name'], m['ie']
            if not isinstance(version, (int, float)) or version > LAST_VERSION or name.lower() in seen | skip:
                continue
            seen.add(name.lower())
            if m['kind'] == 'method':
                params = ['[%s]' % p['name'] if p['optional'] else p['name'] for p in m['params']]
                self.add(obj, name, METHOD, OBJECT if m['returns'] != 'void' else VARIANT, '', params, False)
            else:
                ret = {'boolean': BOOLEAN, 'number': NUMBER, 'string': STRING}.get(m['type'], VARIANT)
                self.add(obj, name, PROPERTY, ret, '', [], not m.get('readonly'))

    def add_hand(self, obj, members, seen, skip=frozenset(), hints=None):
        for name, kind, ret, ret_obj, params in members:
            if name.lower() in seen | skip:
                continue
            seen.add(name.lower())
            hint = (hints or {}).get(name, '')
            self.add(obj, name, kind, ret, ret_obj, params, kind == PROPERTY and ret in (BOOLEAN, STRING, NUMBER), hint)


def css_keywords():
    """Keyword values of each CSS property, for the style members."""
    return {p['name']: [k for k in p['keywords'] if k != 'inherit'] for p in load_source('css2x.json')['properties']}


def build_page_objects():
    global TAG_NAMES_LINE
    source = load_source('mshtml-core.json')
    dom = load_source('dom-objects.json')
    elements = load_source('html401-frameset.json')['elements']
    TAG_NAMES_LINE = '"=' + ','.join(sorted(elements))
    page = PageObjects(css_keywords())
    element_names = set()
    for name, default, default_prop, ifaces in OBJECTS:
        obj = page.env.add_object(name, default, default_prop, 'dom/%s.htm' % name.lower())
        seen = set()
        for iface in ifaces:
            page.add_interface(obj, source[iface], seen)
        if name == 'window':
            page.add_hand(obj, HAND_OBJECTS['frames'], seen)
        if name == 'HTMLElement':
            element_names = seen
    for name, members in HAND_OBJECTS.items():
        obj = page.env.add_object(name, False, False, 'dom/%s.htm' % name.lower())
        hints = {m[0]: HAND_HINTS.get((name, m[0]), '') for m in members}
        page.add_hand(obj, members, set(), hints=hints)
    for tag in sorted(elements):
        obj = page.env.add_object('HTML_' + tag, False, False, 'html/%s.htm' % tag.lower())
        # What the element list offers already: its script-visible attributes and every element's members.
        skip = element_names | {a['name'].lower() for a in elements[tag]['attributes'] if a['name'] not in NOT_DOM}
        seen = set()
        if tag in TAG_INTERFACES:
            page.add_interface(obj, source[TAG_INTERFACES[tag]], seen, skip)
        if tag in TAG_DOM:
            page.add_dom(obj, dom[TAG_DOM[tag]]['members'], seen, skip)
        hints = {m[0]: TAG_EXTRA_HINTS.get((tag, m[0]), '') for m in TAG_EXTRA.get(tag, [])}
        page.add_hand(obj, TAG_EXTRA.get(tag, []), seen, skip, hints)
    return page.env.write('HtmObj.d', 'HtmObjPM.d')
