"""Shared writer of an environment's object table and its member table."""
from dtable import write_table

OBJECT_FIELDS = [('Name', 'string'), ('Params', 'memo'), ('Default', 'boolean'), ('DefaultProp', 'boolean'),
                 ('HelpFile', 'string')]
MEMBER_FIELDS = [('Id', 'integer'), ('Name', 'string'), ('Type', 'integer'), ('RetType', 'integer'),
                 ('RetObj', 'string'), ('Params', 'memo'), ('Hint', 'string'), ('Values', 'memo'),
                 ('HelpFile', 'string')]
VARIANT, NUMBER, BOOLEAN, STRING, OBJECT, ARRAY, DATE, CURRENCY = 1, 2, 3, 4, 5, 6, 7, 8
METHOD, PROPERTY, FUNCTION, CONST = 9, 10, 11, 12
TYPE_WORD = {VARIANT: 'a value', NUMBER: 'a number', BOOLEAN: 'true or false', STRING: 'a string',
             ARRAY: 'an array', DATE: 'a date', CURRENCY: 'an amount'}


def member_hint(obj, name, kind, ret, ret_obj):
    """Our own one-line template hint for a member row."""
    if ret == OBJECT and ret_obj:
        what = 'the %s object' % ret_obj.split('-')[0] if '-' not in ret_obj else \
            'the %s collection' % ret_obj.split('-')[0]
    elif ret == OBJECT:
        what = 'an object'
    else:
        what = TYPE_WORD.get(ret, 'a value')
    if kind == METHOD:
        return ('%s method %s; gives %s' % (obj, name, what)) if ret != VARIANT or ret_obj else \
            '%s method %s' % (obj, name)
    if kind == CONST:
        return '%s constant %s' % (obj, name)
    return '%s property %s, %s' % (obj, name, what)


class Environment:
    """Collects objects and their member rows; writes the pair of tables."""

    def __init__(self, first_id=1):
        self.objects = []  # [name, [ids], default, default_prop, help]
        self.members = []
        self.next_id = first_id
        self.index = {}

    def add_object(self, name, default=False, default_prop=False, help_file=''):
        obj = [name, [], default, default_prop, help_file]
        self.objects.append(obj)
        return obj

    def add_member(self, obj, name, kind, ret=VARIANT, ret_obj='', params=(), hint='', values=(), help_file=''):
        assert all(self.members[self.index[i]][1] != name for i in obj[1]), (obj[0], name)
        ident = self.next_id
        self.next_id += 1
        self.index[ident] = len(self.members)
        self.members.append([ident, name, kind, ret, ret_obj, list(params),
                             hint or member_hint(obj[0], name, kind, ret, ret_obj), list(values), help_file])
        obj[1].append(ident)
        return ident

    def write(self, obj_file, member_file, case='insensitive'):
        objs = [[o[0], [str(i) for i in o[1]], o[2], o[3], o[4]] for o in self.objects]
        return {obj_file: write_table(obj_file, OBJECT_FIELDS, objs, case),
                member_file: write_table(member_file, MEMBER_FIELDS, self.members, case)}
