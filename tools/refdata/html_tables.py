"""HTML tag, attribute and value tables of the three HTML 4.01 document
types and the extended set 1000 (the script file sets are in script_files.py)."""
from dtable import load_source, write_table

TAG_FIELDS = [('Id', 'integer'), ('Name', 'string'), ('CoreParam', 'boolean'), ('InterParam', 'boolean'),
              ('CommEvent', 'boolean'), ('Closed', 'integer'), ('Inline', 'boolean'), ('Block', 'boolean'),
              ('Hint', 'string'), ('HelpFile', 'string'), ('InChild', 'memo'), ('OutChild', 'memo'),
              ('InlineChild', 'boolean'), ('BlockChild', 'boolean')]
PARAM_FIELDS = [('IdTag', 'integer'), ('Name', 'string'), ('ValueID', 'integer'), ('Required', 'boolean'),
                ('Hint', 'string'), ('Group', 'integer'), ('Id', 'integer'), ('IsDOM', 'boolean')]
VALUE_FIELDS = [('Id', 'integer'), ('Name', 'string'), ('Hint', 'string'), ('HelpFile', 'string'),
                ('Values', 'memo')]

# Closed: 0 no end tag, 1 end tag required, 2 end tag may be left out.
CLOSED = {'forbidden': 0, 'required': 1, 'optional': 2}
# Attribute groups: the IdTag of their shared rows and the Group number
# the tag inspector files them under (0 the element's own attributes).
GROUP_TAG = {'coreattrs': 10000, 'i18n': 10001, 'events': 10002}
GROUP_NUMBER = {'coreattrs': 1, 'i18n': 2, 'events': 3}
PRESENTATION_GROUP = 4

TAG_HINTS = {
    'A': 'Link to another address, or a named place in the page',
    'ABBR': 'Abbreviated form of a word or phrase',
    'ACRONYM': 'Acronym made of initial letters',
    'ADDRESS': 'Contact details of the author or owner',
    'APPLET': 'Embedded Java applet (use OBJECT instead)',
    'AREA': 'Clickable region of an image map',
    'B': 'Bold text',
    'BASE': 'Base address for the relative links of the page',
    'BASEFONT': 'Default font size of the page (deprecated)',
    'BDO': 'Overrides the direction of text',
    'BIG': 'Larger text',
    'BLOCKQUOTE': 'Long quotation set off as a block',
    'BODY': 'Visible content of the page',
    'BR': 'Line break',
    'BUTTON': 'Push button that can hold markup',
    'CAPTION': 'Title of a table',
    'CENTER': 'Centred block (deprecated; use styles)',
    'CITE': 'Title of a cited work',
    'CODE': 'Computer code fragment',
    'COL': 'Attributes for one or more table columns',
    'COLGROUP': 'Group of table columns',
    'DD': 'Description of a term in a definition list',
    'DEL': 'Text removed in a revision',
    'DFN': 'Defining instance of a term',
    'DIR': 'Directory list (deprecated)',
    'DIV': 'Generic block container',
    'DL': 'Definition list of terms and descriptions',
    'DT': 'Term in a definition list',
    'EM': 'Emphasised text',
    'FIELDSET': 'Group of related form controls',
    'FONT': 'Font face, size and colour of text (deprecated)',
    'FORM': 'Form whose controls are sent to a server',
    'FRAME': 'One frame of a frameset',
    'FRAMESET': 'Divides the window into frames',
    'H1': 'Heading, level 1 (most important)',
    'H2': 'Heading, level 2',
    'H3': 'Heading, level 3',
    'H4': 'Heading, level 4',
    'H5': 'Heading, level 5',
    'H6': 'Heading, level 6 (least important)',
    'HEAD': 'Document header: title, scripts, styles, meta data',
    'HR': 'Horizontal rule',
    'HTML': 'Root element of the document',
    'I': 'Italic text',
    'IFRAME': 'Inline frame showing another document',
    'IMG': 'Embedded image',
    'INPUT': 'Form control: text box, check box, radio button, button, file',
    'INS': 'Text added in a revision',
    'ISINDEX': 'Single-line search prompt (deprecated)',
    'KBD': 'Text the user types',
    'LABEL': 'Caption of a form control',
    'LEGEND': 'Caption of a field set',
    'LI': 'List item',
    'LINK': 'Relation to another document, such as a style sheet',
    'MAP': 'Client-side image map',
    'MENU': 'Menu list (deprecated)',
    'META': 'Meta information about the document',
    'NOFRAMES': 'Content shown when frames are not supported',
    'NOSCRIPT': 'Content shown when scripts do not run',
    'OBJECT': 'Embedded object: control, plug-in, image or document',
    'OL': 'Ordered (numbered) list',
    'OPTGROUP': 'Group of options in a list box',
    'OPTION': 'One choice of a list box',
    'P': 'Paragraph',
    'PARAM': 'Named value handed to an object or applet',
    'PRE': 'Preformatted text, blanks kept',
    'Q': 'Short inline quotation',
    'S': 'Struck-through text (deprecated)',
    'SAMP': 'Sample output of a program',
    'SCRIPT': 'Script code or a reference to a script file',
    'SELECT': 'List box or drop-down list',
    'SMALL': 'Smaller text',
    'SPAN': 'Generic inline container',
    'STRIKE': 'Struck-through text (deprecated)',
    'STRONG': 'Strongly emphasised text',
    'STYLE': 'Style sheet rules for the page',
    'SUB': 'Subscript',
    'SUP': 'Superscript',
    'TABLE': 'Table of rows and cells',
    'TBODY': 'Body rows of a table',
    'TD': 'Table data cell',
    'TEXTAREA': 'Multi-line text box',
    'TFOOT': 'Footer rows of a table',
    'TH': 'Table header cell',
    'THEAD': 'Header rows of a table',
    'TITLE': 'Title of the document, shown in the caption',
    'TR': 'Table row',
    'TT': 'Teletype (fixed-width) text',
    'U': 'Underlined text (deprecated)',
    'UL': 'Unordered (bulleted) list',
    'VAR': 'Variable or program argument',
}

# Named attribute types: value row Id, name, hint and values (directives
# first). The editor's links know the file and address types by their ids:
# 1 (files and addresses) and 53 (links of A and AREA) open the file named,
# 52 (pictures) is shown as a link only; 13 is the language type, which
# insertion treats specially.
NAMED_TYPES = [
    (1, 'URI', 'Address of a file or page', ['?uri']),
    (2, 'Color', 'Colour name or #RRGGBB', ['?col', 'black', 'silver', 'gray', 'white', 'maroon', 'red', 'purple',
                                             'fuchsia', 'green', 'lime', 'olive', 'yellow', 'navy', 'blue', 'teal', 'aqua']),
    (3, 'Length', 'Length in pixels or percent', ['?len']),
    (4, 'Pixels', 'Whole number of pixels', []),
    (5, 'MultiLength', 'Length in pixels, percent or relative parts (n*)', ['?len', '*']),
    (6, 'Text', 'Free text', ['?text']),
    (7, 'StyleSheet', 'Inline style declarations', ['?style']),
    (8, 'ClassNames', 'Class names of style rules', ['?cssc']),
    (9, 'ElementId', 'Unique name of the element', ['?cssi']),
    (10, 'IdRef', 'Id of another element in the page', ['?id']),
    (11, 'FrameTarget', 'Frame or window to show the result in', ['_blank', '_self', '_parent', '_top']),
    (12, 'ContentType', 'MIME content type', ['text/html', 'text/css', 'text/javascript', 'text/vbscript',
                                              'text/plain', 'image/gif', 'image/jpeg', 'image/png',
                                              'application/x-www-form-urlencoded', 'multipart/form-data']),
    (13, 'LanguageCode', 'Language code of the content', ['?lang']),
    (14, 'Charset', 'Character encoding', ['ISO-8859-1', 'UTF-8', 'windows-1252', 'US-ASCII']),
    (15, 'LinkTypes', 'Relation to the linked document', ['stylesheet', 'alternate', 'start', 'next', 'prev',
                                                         'contents', 'index', 'glossary', 'copyright', 'chapter',
                                                         'section', 'subsection', 'appendix', 'help', 'bookmark']),
    (16, 'MediaDesc', 'Media the resource is meant for', ['all', 'screen', 'print', 'projection', 'aural',
                                                         'braille', 'handheld', 'tty', 'tv']),
    (17, 'Script', 'Script statements run on the event', []),
    (18, 'FontFace', 'Names of installed fonts', ['?font']),
    (19, 'CharacterData', 'Free value: a name, number or text', []),
    (20, 'ProgId', 'Program identifier of an ActiveX component', ['?progid']),
    (21, 'ScriptLanguage', 'Script language of the block', ['JavaScript', 'JScript', 'VBScript']),
    (22, 'Number', 'Whole number', []),
    (52, 'Image', 'Picture file', ['?img']),
    # A link lists the page's anchors: the file chooser reports a picker,
    # which would take the place of the list (LINK and BASE keep the URI type).
    (53, 'Anchor', 'Named place in the page, or the address of another page', ['?#a']),
]
TYPE_BY_NAME = {name: ident for ident, name, _, _ in NAMED_TYPES}
# Attribute types of the DTD that map onto one named type.
DTD_TYPES = {'Color': 'Color', 'URI': 'URI', 'Length': 'Length', 'Pixels': 'Pixels', 'MultiLength': 'MultiLength',
             'Text': 'Text', 'StyleSheet': 'StyleSheet', 'FrameTarget': 'FrameTarget', 'ContentType': 'ContentType',
             'ContentTypes': 'ContentType', 'LanguageCode': 'LanguageCode', 'Charset': 'Charset',
             'Charsets': 'Charset', 'LinkTypes': 'LinkTypes', 'MediaDesc': 'MediaDesc', 'Script': 'Script',
             'IDREF': 'IdRef', 'IDREFS': 'IdRef', 'NUMBER': 'Number', 'ID': 'ElementId'}
# Attribute names whose values are better served by another type.
NAME_TYPES = {'class': 'ClassNames', 'face': 'FontFace', 'language': 'ScriptLanguage', 'progid': 'ProgId',
              'href': 'Anchor', 'background': 'Image', 'title': 'Text', 'alt': 'Text'}
NAME_TYPES_BY_TAG = {('IMG', 'src'): 'Image', ('INPUT', 'src'): 'Image', ('LINK', 'href'): 'URI',
                     ('BASE', 'href'): 'URI'}

ATTRIBUTE_HINTS = {
    'id': 'Unique name of the element in the page', 'class': 'Style classes of the element',
    'style': 'Inline style of the element', 'title': 'Tooltip text of the element',
    'lang': 'Language of the content', 'dir': 'Direction of text: left to right or right to left',
    'href': 'Address the link goes to', 'src': 'Address of the file to show or run',
    'alt': 'Text shown in place of the image', 'name': 'Name of the element for scripts and forms',
    'width': 'Width', 'height': 'Height', 'align': 'Alignment', 'valign': 'Vertical alignment',
    'border': 'Border width in pixels', 'bgcolor': 'Background colour', 'color': 'Text colour',
    'target': 'Frame or window that shows the linked page', 'type': 'Type of the content or control',
    'value': 'Value of the element', 'action': 'Address that receives the form data',
    'method': 'How form data is sent: get or post', 'rel': 'Relation of the linked document to this one',
    'rev': 'Relation of this document to the linked one', 'charset': 'Character encoding of the linked file',
    'language': 'Script language (deprecated; use type)', 'defer': 'The script can run after the page loads',
    'colspan': 'Number of columns the cell spans', 'rowspan': 'Number of rows the cell spans',
    'cellpadding': 'Space between a cell border and its content', 'cellspacing': 'Space between cells',
    'checked': 'The control starts checked', 'selected': 'The option starts selected',
    'disabled': 'The control cannot be used', 'readonly': 'The text cannot be changed',
    'maxlength': 'Largest number of characters the user may type', 'size': 'Size of the control or font',
    'rows': 'Number of rows', 'cols': 'Number of columns', 'tabindex': 'Position in the tab order',
    'accesskey': 'Key that moves the focus to the element', 'for': 'Id of the control this label belongs to',
    'usemap': 'Image map used by the element', 'ismap': 'Server-side image map',
    'classid': 'Class of the object to create', 'codebase': 'Base address of the object code',
    'data': 'Address of the object data', 'content': 'Value of the meta information',
    'http-equiv': 'Response header the meta value stands for', 'face': 'Font names, first available wins',
    'background': 'Background picture', 'text': 'Colour of the body text', 'link': 'Colour of unvisited links',
    'vlink': 'Colour of visited links', 'alink': 'Colour of links while clicked', 'media': 'Media the style is for',
    'summary': 'Purpose and structure of the table', 'scope': 'Cells a header cell applies to',
    'nowrap': 'Text in the cell does not wrap', 'multiple': 'More than one option may be chosen',
    'frameborder': 'Whether the frame has a border', 'scrolling': 'Whether the frame shows scroll bars',
    'noresize': 'The frame cannot be resized', 'marginwidth': 'Left and right margin of the frame',
    'marginheight': 'Top and bottom margin of the frame', 'shape': 'Shape of the area', 'coords': 'Coordinates of the area',
    'progid': 'Program identifier of the ActiveX component',
}
EVENT_WHEN = {'onclick': 'the element is clicked', 'ondblclick': 'the element is double-clicked',
              'onmousedown': 'a mouse button goes down over the element', 'onmouseup': 'a mouse button is released',
              'onmouseover': 'the mouse enters the element', 'onmousemove': 'the mouse moves over the element',
              'onmouseout': 'the mouse leaves the element', 'onkeypress': 'a key is pressed and released',
              'onkeydown': 'a key goes down', 'onkeyup': 'a key is released', 'onload': 'loading ends',
              'onunload': 'the page is left', 'onfocus': 'the element gets the focus',
              'onblur': 'the element loses the focus', 'onsubmit': 'the form is sent', 'onreset': 'the form is reset',
              'onselect': 'text is selected', 'onchange': 'the value changed and the focus left'}
# Attributes that are not also script properties of the element object.
NOT_DOM = {'style', 'onclick', 'ondblclick', 'onmousedown', 'onmouseup', 'onmouseover', 'onmousemove', 'onmouseout',
           'onkeypress', 'onkeydown', 'onkeyup', 'onload', 'onunload', 'onfocus', 'onblur', 'onsubmit', 'onreset',
           'onselect', 'onchange', 'xmlns', 'version', 'profile', 'scheme', 'datetime', 'abbr', 'axis', 'headers',
           'char', 'charoff', 'archive', 'declare', 'standby', 'valuetype'}


def attribute_hint(name, tag):
    if name in ATTRIBUTE_HINTS:
        return ATTRIBUTE_HINTS[name]
    if name in EVENT_WHEN:
        return 'Script run when ' + EVENT_WHEN[name]
    return 'The %s attribute of %s' % (name, tag)


class ValueRows:
    """The shared value table: named types, then one row per enumerated list."""

    def __init__(self):
        self.rows = [[i, n, h, '', v] for i, n, h, v in NAMED_TYPES]
        self.enums = {}

    def enum_id(self, type_name, attr, values):
        key = tuple(values)
        if key not in self.enums:
            ident = 100 + len(self.enums)
            name = type_name if type_name not in ('ENUM', 'NAME') else attr.capitalize()
            if len(values) == 1:
                hint = 'Flag: present or absent'
            else:
                hint = 'One of: ' + ', '.join(values)
                if len(hint) > 250:
                    hint = hint[:246] + ' ...'
            self.enums[key] = ident
            self.rows.append([ident, name, hint, '', list(values)])
        return self.enums[key]

    def for_attribute(self, tag, attr):
        name = attr['name']
        if (tag, name) in NAME_TYPES_BY_TAG:
            return TYPE_BY_NAME[NAME_TYPES_BY_TAG[(tag, name)]]
        if name in NAME_TYPES:
            return TYPE_BY_NAME[NAME_TYPES[name]]
        if attr.get('values'):
            return self.enum_id(attr['type'], name, attr['values'])
        # Every attribute takes a value, so every one has a value row.
        return TYPE_BY_NAME[DTD_TYPES.get(attr['type'], 'CharacterData')]


def group_sets(elements):
    sets = {}
    for el in elements.values():
        for a in el['attributes']:
            if a['group'] in GROUP_TAG:
                sets.setdefault(a['group'], {})[a['name']] = a
    return sets


def tag_rows(elements, extra_children):
    names = sorted(elements)
    inline = {n for n in names if elements[n]['category'] == 'inline'}
    block = {n for n in names if elements[n]['category'] == 'block'}
    sets = group_sets(elements)
    rows = []
    for ident, name in enumerate(names, 1):
        el = elements[name]
        allowed = [c for c in el['allowed_children'] if not c.startswith('#')]
        allowed += [c for c in extra_children.get(name, []) if c not in allowed]
        allowed_set = set(allowed)
        inline_child = len(inline & allowed_set) * 5 >= len(inline) * 4
        block_child = len(block & allowed_set) * 5 >= len(block) * 4
        covered = (inline if inline_child else set()) | (block if block_child else set())
        in_child = [c for c in allowed if c not in covered]
        out_child = sorted(covered - allowed_set)
        attrs = {a['name']: a['required'] for a in el['attributes']}
        flags = [all(attrs.get(n) == a['required'] for n, a in sets[g].items()) for g in ('coreattrs', 'i18n', 'events')]
        rows.append([ident, name, flags[0], flags[1], flags[2], CLOSED[el['end_tag']],
                     name in inline, name in block, TAG_HINTS.get(name, name + ' element'),
                     'html/' + name.lower() + '.htm', in_child, out_child, inline_child, block_child])
    return rows


DOCTYPES = [
    ('HTML PUBLIC "-//W3C//DTD HTML 4.01//EN" "http://www.w3.org/TR/html4/strict.dtd"', 'Strict HTML 4.01'),
    ('HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd"',
     'Transitional HTML 4.01'),
    ('HTML PUBLIC "-//W3C//DTD HTML 4.01 Frameset//EN" "http://www.w3.org/TR/html4/frameset.dtd"',
     'Frameset HTML 4.01'),
]


def pseudo_rows(first_id, top):
    """The comment and DOCTYPE rows and the two pseudo rows: "__always"
    (offered anywhere outside a tag) and "EMPTY" (children of no element)."""
    return [
        [first_id, '!--', False, False, False, 0, False, False, 'Comment, not shown', 'html/comment.htm', [], [], False, False],
        [first_id + 1, '!DOCTYPE', False, False, False, 0, False, False, 'Document type declaration',
         'html/doctype.htm', [], [], False, False],
        [first_id + 2, '__always', False, False, False, 0, False, False, 'Offered anywhere outside a tag', '',
         ['!--'], [], False, False],
        [first_id + 3, 'EMPTY', False, False, False, 0, False, False, 'Offered where no element encloses the caret', '',
         top, [], False, False],
    ]


def param_rows(elements, tags, values, extra_attributes):
    sets = group_sets(elements)
    rows = []
    ident = 1
    for group in ('coreattrs', 'i18n', 'events'):
        for name, attr in sets[group].items():
            rows.append([GROUP_TAG[group], name, values.for_attribute('', attr), attr['required'],
                         attribute_hint(name, 'every element'), GROUP_NUMBER[group], ident, name not in NOT_DOM])
            ident += 1
    tag_ids = {row[1]: row[0] for row in tags}
    for row in tags:
        name = row[1]
        if name not in elements:
            continue
        flagged = {g for g, on in zip(('coreattrs', 'i18n', 'events'), row[2:5]) if on}
        attrs = [a for a in elements[name]['attributes'] if a['group'] not in flagged]
        attrs += extra_attributes.get(name, [])
        for attr in attrs:
            group = PRESENTATION_GROUP if attr['group'] in ('align', 'cellhalign', 'cellvalign', 'bodycolors') else 0
            rows.append([tag_ids[name], attr['name'], values.for_attribute(name, attr), attr['required'],
                         attribute_hint(attr['name'], name), group, ident, attr['name'] not in NOT_DOM])
            ident += 1
    doctype_id = tag_ids['!DOCTYPE']
    for text, hint in DOCTYPES:
        rows.append([doctype_id, text, 0, False, hint, 0, ident, False])
        ident += 1
    return rows


# The extended set 1000: the frameset elements with the attribute that names
# the ActiveX component of an OBJECT.
EXTENDED_ATTRIBUTES = {'OBJECT': [{'name': 'progid', 'type': 'CDATA', 'values': None, 'required': False, 'group': None}]}


def build_html():
    counts = {}
    values = ValueRows()
    sources = {'st': 'html401-strict.json', 'tr': 'html401-transitional.json', 'fr': 'html401-frameset.json'}
    for key, source in sources.items():
        elements = load_source(source)['elements']
        tags = tag_rows(elements, {})
        tags += pseudo_rows(len(tags) + 1, ['!DOCTYPE', 'HTML'])
        counts['T%s401.d' % key] = write_table('T%s401.d' % key, TAG_FIELDS, tags)
        counts['P%s401.d' % key] = write_table('P%s401.d' % key, PARAM_FIELDS, param_rows(elements, tags, values, {}))
        if key == 'fr':
            counts['TfrA401.d'] = write_table('TfrA401.d', TAG_FIELDS, tags)
            counts['PfrA401.d'] = write_table('PfrA401.d', PARAM_FIELDS,
                                              param_rows(elements, tags, values, EXTENDED_ATTRIBUTES))
    counts['Vfr401.d'] = write_table('Vfr401.d', VALUE_FIELDS, values.rows)
    counts['VfrA401.d'] = write_table('VfrA401.d', VALUE_FIELDS, values.rows)
    return counts
