"""CSS property tables of the three levels: CSS1, CSS2 and CSS 2.1."""
import re

from dtable import load_source, write_table

PROP_FIELDS = [('Id', 'integer'), ('Name', 'string'), ('Init', 'string'), ('MultiVal', 'boolean'),
               ('Inherited', 'boolean'), ('InLine', 'boolean'), ('Block', 'boolean'), ('Replaced', 'boolean'),
               ('List', 'boolean'), ('All', 'boolean'), ('Values', 'memo'), ('Help', 'string'), ('Child', 'memo'),
               ('Group', 'integer')]

# The designer's groups.
GROUPS = {'Font': 1, 'Color and background': 2, 'Text': 3, 'Box': 4, 'Classification': 5, 'Aural': 6,
          'Tables': 7, 'Visual': 8, 'Generate': 9, 'Page': 10}
GROUP_OF = [
    (r'^font', 'Font'), (r'^(color|background)', 'Color and background'),
    (r'^(text-|letter-spacing|word-spacing|white-space|line-height|vertical-align|direction|unicode-bidi)', 'Text'),
    (r'^(margin|padding|border-(?!collapse|spacing)|width|height|min-|max-|float|clear)', 'Box'),
    (r'^(display|list-style)', 'Classification'),
    (r'^(caption-side|table-layout|border-collapse|border-spacing|empty-cells)', 'Tables'),
    (r'^(content|quotes|counter-|marker-offset)', 'Generate'), (r'^(page-break|orphans|widows|marks$|size$|page$)', 'Page'),
]

CSS1 = ('font-family font-style font-variant font-weight font-size font color background-color background-image '
        'background-repeat background-attachment background-position background word-spacing letter-spacing '
        'text-decoration vertical-align text-transform text-align text-indent line-height margin-top margin-right '
        'margin-bottom margin-left margin padding-top padding-right padding-bottom padding-left padding '
        'border-top-width border-right-width border-bottom-width border-left-width border-width border-color '
        'border-style border-top border-right border-bottom border-left border width height float clear display '
        'white-space list-style-type list-style-image list-style-position list-style').split()

# Values of the CSS1 properties where CSS2 added to them (level 0).
CSS1_VALUES = {
    'border-color': ['<color>'], 'height': ['auto', '<length>'], 'font': [],
    'display': ['block', 'inline', 'list-item', 'none'], 'white-space': ['normal', 'pre', 'nowrap'],
    'vertical-align': ['baseline', 'sub', 'super', 'top', 'text-top', 'middle', 'bottom', 'text-bottom', '<percentage>'],
    'list-style-type': ['disc', 'circle', 'square', 'decimal', 'lower-roman', 'upper-roman', 'lower-alpha',
                        'upper-alpha', 'none'],
}
# Values of CSS2 that CSS 2.1 dropped or had not yet added (level 1).
CSS2_VALUES = {
    'display': ['inline', 'block', 'list-item', 'run-in', 'compact', 'marker', 'table', 'inline-table',
                'table-row-group', 'table-header-group', 'table-footer-group', 'table-row', 'table-column-group',
                'table-column', 'table-cell', 'table-caption', 'none'],
    'white-space': ['normal', 'pre', 'nowrap'], 'text-align': ['left', 'right', 'center', 'justify', '<string>'],
    'list-style-type': ['disc', 'circle', 'square', 'decimal', 'decimal-leading-zero', 'lower-roman', 'upper-roman',
                        'lower-greek', 'lower-alpha', 'lower-latin', 'upper-alpha', 'upper-latin', 'hebrew',
                        'armenian', 'georgian', 'cjk-ideographic', 'hiragana', 'katakana', 'hiragana-iroha',
                        'katakana-iroha', 'none'],
}
LEVEL_VALUES = {0: CSS1_VALUES, 1: CSS2_VALUES, 2: {}}
# Value types whose CSS1 list is shorter.
LEVEL_TYPES = {0: {'<border-style>': ['none', 'dotted', 'dashed', 'solid', 'double', 'groove', 'ridge', 'inset', 'outset']}}
# The CSS2 properties that CSS 2.1 dropped (hand-written: name, initial,
# inherited, applies-to, value lines).
CSS2_ONLY = [
    ('font-size-adjust', 'none', True, 'all elements', ['none', '<number>']),
    ('font-stretch', 'normal', True, 'all elements',
     ['normal', 'wider', 'narrower', 'ultra-condensed', 'extra-condensed', 'condensed', 'semi-condensed',
      'semi-expanded', 'expanded', 'extra-expanded', 'ultra-expanded']),
    ('marker-offset', 'auto', False, 'elements with display: marker', ['auto', '<length>']),
    ('marks', 'none', False, 'page context', ['crop', 'cross', 'none']),
    ('page', 'auto', True, 'block-level elements', ['auto', '<identifier>']),
    ('size', 'auto', False, 'page context', ['auto', 'portrait', 'landscape', '<length>']),
    ('text-shadow', 'none', False, 'all elements', ['none', '<color>', '<length>']),
]
FONT_WEIGHTS = ['100', '200', '300', '400', '500', '600', '700', '800', '900']

# The aural properties (hand-written: name, initial, inherited, value lines).
AURAL = [
    ('azimuth', 'center', True, ['<angle>', 'left-side', 'far-left', 'left', 'center-left', 'center', 'center-right',
                                 'right', 'far-right', 'right-side', 'behind', 'leftwards', 'rightwards']),
    ('cue-after', 'none', False, ['<uri>', 'none']), ('cue-before', 'none', False, ['<uri>', 'none']),
    ('cue', '', False, ['<uri>', 'none']),
    ('elevation', 'level', True, ['<angle>', 'below', 'level', 'above', 'higher', 'lower']),
    ('pause-after', '0', False, ['<time>', '<percentage>']), ('pause-before', '0', False, ['<time>', '<percentage>']),
    ('pause', '', False, ['<time>', '<percentage>']),
    ('pitch-range', '50', True, ['<number>']),
    ('pitch', 'medium', True, ['<frequency>', 'x-low', 'low', 'medium', 'high', 'x-high']),
    ('play-during', 'auto', False, ['<uri>', 'mix', 'repeat', 'auto', 'none']),
    ('richness', '50', True, ['<number>']), ('speak-header', 'once', True, ['once', 'always']),
    ('speak-numeral', 'continuous', True, ['digits', 'continuous']),
    ('speak-punctuation', 'none', True, ['code', 'none']), ('speak', 'normal', True, ['normal', 'none', 'spell-out']),
    ('speech-rate', 'medium', True, ['<number>', 'x-slow', 'slow', 'medium', 'fast', 'x-fast', 'faster', 'slower']),
    ('stress', '50', True, ['<number>']), ('voice-family', '', True, ['<generic-voice>', 'male', 'female', 'child']),
    ('volume', 'medium', True, ['<number>', '<percentage>', 'silent', 'x-soft', 'soft', 'medium', 'loud', 'x-loud']),
]
AURAL_SHORTHANDS = {'cue': ['cue-before', 'cue-after'], 'pause': ['pause-before', 'pause-after']}

# Value types: rows from Id 1000 up, never offered as property names. "??"
# rows name a picker by Id - 10000.
UNITS = {'<length>': '?clpn10000', '<percentage>': '?clpn01000', '<angle>': '?clpn00100', '<time>': '?clpn00010',
         '<frequency>': '?clpn00001'}
TYPE_VALUES = {
    '<border-width>': ['thin', 'medium', 'thick', '<length>'],
    '<border-style>': ['none', 'hidden', 'dotted', 'dashed', 'solid', 'double', 'groove', 'ridge', 'inset', 'outset'],
    '<margin-width>': ['auto', '<length>', '<percentage>'], '<padding-width>': ['<length>', '<percentage>'],
    '<absolute-size>': ['xx-small', 'x-small', 'small', 'medium', 'large', 'x-large', 'xx-large'],
    '<relative-size>': ['larger', 'smaller'], '<generic-family>': ['serif', 'sans-serif', 'cursive', 'fantasy', 'monospace'],
    '<generic-voice>': ['male', 'female', 'child'], '<shape>': ['rect(0, 0, 0, 0)'],
    '<counter>': ['counter()', 'counters()'],
    # Free values: a number, a name or a quoted text, with nothing to offer.
    '<integer>': [], '<number>': [], '<identifier>': [], '<string>': [],
}
PICKERS = {'<color>': 10001, '<uri>': 10005}


def group_of(name):
    for pattern, group in GROUP_OF:
        if re.match(pattern, name):
            return GROUPS[group]
    return GROUPS['Visual']


def applies(phrase):
    """InLine, Block, Replaced, List, All from the applies-to phrase."""
    p = phrase.lower()
    if p in ('*', '') or p.startswith('all'):
        return [True, True, True, True, True]
    if 'list-item' in p:
        return [False, False, False, True, False]
    if p.startswith('block'):
        return [False, True, False, False, False]
    if p.startswith('inline'):
        return [True, False, False, False, False]
    return [False, False, False, False, False]


def property_values(prop, level):
    if prop['name'] in LEVEL_VALUES[level]:
        return LEVEL_VALUES[level][prop['name']]
    lines = [k for k in prop['keywords'] if k != 'inherit']
    if prop['name'] == 'font-weight':
        lines += FONT_WEIGHTS
    types = [t for t in prop['valueTypes'] if t not in ('<family-name>',)]
    if '<family-name>' in prop['valueTypes']:
        types.insert(0, '<family-name')
    return lines + types


def fold_units(lines):
    """A row's unit types become one leading "?clpn" line whose five flags
    are those of the types; the other lines keep their order."""
    flags = [u[5:] for u in (UNITS.get(line) for line in lines) if u]
    if not flags:
        return lines
    merged = ''.join('1' if '1' in column else '0' for column in zip(*flags))
    return ['?clpn' + merged] + [line for line in lines if line not in UNITS]


def type_rows(level):
    rows = []
    ident = 1000
    for name, units in UNITS.items():
        rows.append([ident, name, '', False, False, False, False, False, False, False, [units], '', [], 0])
        ident += 1
    for name, values in TYPE_VALUES.items():
        values = LEVEL_TYPES.get(level, {}).get(name, values)
        rows.append([ident, name, '', False, False, False, False, False, False, False, values, '', [], 0])
        ident += 1
    for name, ident in PICKERS.items():
        rows.append([ident, name, '', False, False, False, False, False, False, False, ['??'], '', [], 0])
    return rows


def level_rows(props, level):
    ids = {p['name']: i for i, p in enumerate(props, 1)}
    rows = []
    for prop in props:
        init = prop['initial'] if len(prop['initial']) <= 10 else ''
        child = [ids[c] for c in prop['longhands'] or [] if c in ids]
        multi = bool(child) or '||' in prop['value'] or '{' in prop['value'] or ']+' in prop['value']
        rows.append([ids[prop['name']], prop['name'], init, multi, prop['inherited'] == 'yes'] +
                    applies(prop['appliesTo']) +
                    [fold_units(property_values(prop, level)), 'css/' + prop['name'] + '.htm', child, prop['group']])
    return rows + reached_types(rows, type_rows(level))


def reached_types(props, types):
    """The value-type rows some property reaches through its value lines,
    directly or through another type; a level carries no type it never uses."""
    by_name = {row[1]: row for row in types}
    todo = [line for row in props for line in row[10] if line.startswith('<')]
    # A "?clpn" line reaches the unit types of its flags.
    todo += [name for row in props for line in row[10] if line.startswith('?clpn')
             for name, units in UNITS.items() if any(f == u == '1' for f, u in zip(line[5:], units[5:]))]
    reached = set()
    while todo:
        name = todo.pop()
        if name in by_name and name not in reached:
            reached.add(name)
            todo += [line for line in by_name[name][10] if line.startswith('<')]
    return [row for row in types if row[1] in reached]


def build_css():
    source = load_source('css2x.json')['properties']
    for prop in source:
        prop['group'] = group_of(prop['name'])
    aural = [hand_property(n, i, inh, 'all elements', v, AURAL_SHORTHANDS.get(n), GROUPS['Aural'])
             for n, i, inh, v in AURAL]
    css2_only = [hand_property(n, i, inh, a, v, None, group_of(n)) for n, i, inh, a, v in CSS2_ONLY]
    css1 = [p for p in source if p['name'] in CSS1]
    return {'Pcss1.d': write_table('Pcss1.d', PROP_FIELDS, level_rows(css1, 0)),
            'Pcss2.d': write_table('Pcss2.d', PROP_FIELDS, level_rows(source + css2_only + aural, 1)),
            'Pcss21.d': write_table('Pcss21.d', PROP_FIELDS, level_rows(source + aural, 2))}


def hand_property(name, initial, inherited, applies_to, values, longhands, group):
    """A hand-written property in the form of the source's properties."""
    return {'name': name, 'value': ' | '.join(values), 'keywords': [x for x in values if not x.startswith('<')],
            'valueTypes': [x for x in values if x.startswith('<')], 'initial': initial,
            'inherited': 'yes' if inherited else 'no', 'appliesTo': applies_to, 'longhands': longhands, 'group': group}
