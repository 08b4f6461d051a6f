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
    (r'^(content|quotes|counter-)', 'Generate'), (r'^(page-break|orphans|widows)', 'Page'),
]

CSS1 = ('font-family font-style font-variant font-weight font-size font color background-color background-image '
        'background-repeat background-attachment background-position background word-spacing letter-spacing '
        'text-decoration vertical-align text-transform text-align text-indent line-height margin-top margin-right '
        'margin-bottom margin-left margin padding-top padding-right padding-bottom padding-left padding '
        'border-top-width border-right-width border-bottom-width border-left-width border-width border-color '
        'border-style border-top border-right border-bottom border-left border width height float clear display '
        'white-space list-style-type list-style-image list-style-position list-style').split()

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


def property_values(prop):
    lines = [k for k in prop['keywords'] if k != 'inherit']
    types = [t for t in prop['valueTypes'] if t not in ('<family-name>',)]
    if '<family-name>' in prop['valueTypes']:
        types.insert(0, '<family-name')
    return lines + types


def type_rows():
    rows = []
    ident = 1000
    for name, units in UNITS.items():
        rows.append([ident, name, '', False, False, False, False, False, False, False, [units], '', [], 0])
        ident += 1
    for name, values in TYPE_VALUES.items():
        rows.append([ident, name, '', False, False, False, False, False, False, False, values, '', [], 0])
        ident += 1
    for name, ident in PICKERS.items():
        rows.append([ident, name, '', False, False, False, False, False, False, False, ['??'], '', [], 0])
    return rows


def level_rows(props):
    ids = {p['name']: i for i, p in enumerate(props, 1)}
    rows = []
    for prop in props:
        init = prop['initial'] if len(prop['initial']) <= 10 else ''
        child = [ids[c] for c in prop['longhands'] or [] if c in ids]
        multi = bool(child) or '||' in prop['value'] or '{' in prop['value'] or ']+' in prop['value']
        rows.append([ids[prop['name']], prop['name'], init, multi, prop['inherited'] == 'yes'] +
                    applies(prop['appliesTo']) +
                    [property_values(prop), 'css/' + prop['name'] + '.htm', child, prop['group']])
    return rows + type_rows()


def build_css():
    source = load_source('css2x.json')['properties']
    for prop in source:
        prop['group'] = group_of(prop['name'])
    aural = [{'name': n, 'value': ' | '.join(v), 'keywords': [x for x in v if not x.startswith('<')],
              'valueTypes': [x for x in v if x.startswith('<')], 'initial': i, 'inherited': 'yes' if inh else 'no',
              'appliesTo': 'all elements', 'longhands': AURAL_SHORTHANDS.get(n), 'group': GROUPS['Aural']}
             for n, i, inh, v in AURAL]
    css1 = [p for p in source if p['name'] in CSS1]
    return {'Pcss1.d': write_table('Pcss1.d', PROP_FIELDS, level_rows(css1)),
            'Pcss2.d': write_table('Pcss2.d', PROP_FIELDS, level_rows(source + aural)),
            'Pcss21.d': write_table('Pcss21.d', PROP_FIELDS, level_rows(source + aural))}
