"""Our own one-line hints for JScript members, by name (the same member
means the same on every object that has it) and by object and member where
it differs. Members not listed get the template hint."""

DATE_PARTS = {'Date': 'day of the month', 'Day': 'day of the week (0 = Sunday)', 'FullYear': 'four-digit year',
              'Hours': 'hour', 'Milliseconds': 'milliseconds', 'Minutes': 'minutes', 'Month': 'month (0 = January)',
              'Seconds': 'seconds'}

BY_NAME = {
    'toString': 'The value as a string', 'toLocaleString': 'The value as a string in the local format',
    'valueOf': 'The primitive value of the object', 'constructor': 'The function that created the object',
    'prototype': 'Members shared by every object of this kind', 'hasOwnProperty': 'True when the object itself has the property',
    'propertyIsEnumerable': 'True when the property shows up in for...in', 'length': 'Number of items or characters',
    'apply': 'Calls the function with a this value and an array of arguments',
    'call': 'Calls the function with a this value and the arguments listed', 'arguments': 'Arguments of the current call',
    'caller': 'The function that called this one', 'charAt': 'Character at a position', 'charCodeAt': 'Character code at a position',
    'concat': 'Joins values onto a copy', 'indexOf': 'First position of a value, -1 when absent',
    'lastIndexOf': 'Last position of a value, -1 when absent', 'localeCompare': 'Compares with another string in local order',
    'match': 'Matches of a regular expression', 'replace': 'Copy with matches of a pattern replaced',
    'search': 'Position of the first match of a pattern', 'slice': 'Part from a start up to an end',
    'split': 'Array of the parts between separators', 'substring': 'Part between two positions',
    'substr': 'Part from a position with a length', 'toLowerCase': 'Copy in lower case', 'toUpperCase': 'Copy in upper case',
    'toLocaleLowerCase': 'Copy in lower case by local rules', 'toLocaleUpperCase': 'Copy in upper case by local rules',
    'fromCharCode': 'String of the given character codes', 'MAX_VALUE': 'Largest number', 'MIN_VALUE': 'Smallest positive number',
    'NaN': 'The value that is not a number', 'NEGATIVE_INFINITY': 'Negative infinity', 'POSITIVE_INFINITY': 'Positive infinity',
    'toFixed': 'Text with a fixed number of decimals', 'toExponential': 'Text in exponential notation',
    'toPrecision': 'Text with a number of significant digits', 'E': "Euler's number", 'LN10': 'Natural logarithm of 10',
    'LN2': 'Natural logarithm of 2', 'LOG2E': 'Base-2 logarithm of e', 'LOG10E': 'Base-10 logarithm of e', 'PI': 'Ratio of circumference to diameter',
    'SQRT1_2': 'Square root of one half', 'SQRT2': 'Square root of 2', 'abs': 'Absolute value', 'acos': 'Arccosine in radians',
    'asin': 'Arcsine in radians', 'atan': 'Arctangent in radians', 'atan2': 'Angle of the point y, x in radians',
    'ceil': 'Smallest whole number not below', 'cos': 'Cosine', 'exp': 'e raised to a power', 'floor': 'Largest whole number not above',
    'log': 'Natural logarithm', 'max': 'Largest of the values', 'min': 'Smallest of the values', 'pow': 'A number raised to a power',
    'random': 'Random number from 0 up to 1', 'round': 'Nearest whole number', 'sin': 'Sine', 'sqrt': 'Square root', 'tan': 'Tangent',
    'parse': 'Milliseconds since 1970 of a date text', 'UTC': 'Milliseconds since 1970 of a universal date',
    'getTime': 'Milliseconds since 1970', 'setTime': 'Sets the date from milliseconds since 1970',
    'getTimezoneOffset': 'Minutes between universal and local time', 'toDateString': 'The date part as text',
    'toTimeString': 'The time part as text', 'toLocaleDateString': 'The date part in the local format',
    'toLocaleTimeString': 'The time part in the local format', 'toUTCString': 'The date as universal time text',
    'toJSON': 'The date as JSON text', 'exec': 'Searches a string and gives the match with its groups',
    'test': 'True when the pattern occurs in a string', 'compile': 'Replaces the pattern', 'source': 'Text of the pattern',
    'global': 'True when the g flag is set', 'ignoreCase': 'True when the i flag is set', 'multiline': 'True when the m flag is set',
    'lastIndex': 'Position where the next search starts', 'input': 'The string last searched', 'lastMatch': 'Text of the last match',
    'lastParen': 'Last group of the last match', 'leftContext': 'Text before the last match', 'rightContext': 'Text after the last match',
    '$_': 'The string last searched', '$&': 'Text of the last match', '$+': 'Last group of the last match',
    '$`': 'Text before the last match', "$'": 'Text after the last match', 'name': 'Name of the error kind', 'message': 'Text of the error',
    'stringify': 'JSON text of a value', 'join': 'Items joined into a string', 'pop': 'Removes and gives the last item',
    'push': 'Appends items and gives the new length', 'reverse': 'Reverses the order of the items', 'shift': 'Removes and gives the first item',
    'sort': 'Sorts the items', 'splice': 'Removes and inserts items at a position', 'unshift': 'Inserts items at the start',
    'getItem': 'Item at the given indexes', 'lbound': 'Lowest index of a dimension', 'ubound': 'Highest index of a dimension',
    'getOwnPropertyDescriptor': 'Description of an own property', 'defineProperty': 'Adds or changes a property with its attributes',
}
for part, words in DATE_PARTS.items():
    BY_NAME['get' + part] = 'The ' + words + ', local time'
    BY_NAME['getUTC' + part] = 'The ' + words + ', universal time'
    BY_NAME['set' + part] = 'Sets the ' + words + ', local time'
    BY_NAME['setUTC' + part] = 'Sets the ' + words + ', universal time'
for digit in range(1, 10):
    BY_NAME['$%d' % digit] = 'Group %d of the last match' % digit

BY_MEMBER = {('JSON', 'parse'): 'Value read from JSON text', ('Function', 'length'): 'Number of declared parameters',
             ('Function', 'toString'): 'Source text of the function'}


def hint_for(obj, name):
    return BY_MEMBER.get((obj, name)) or BY_NAME.get(name, '')
