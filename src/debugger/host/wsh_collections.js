// Collections as scripts see them: callable with an index or key, with
// Item, Count and length, and walkable by Enumerator.
'use strict';

const itemsOf = Symbol('quarn.items');

// A collection over a function that answers the current items; key(item)
// gives the name an item is found by (case-insensitive), when there is one;
// lookup(name), when given, answers names instead.
function makeCollection(items, key, lookup) {
  const find = (index) => {
    if (lookup && typeof index !== 'number') return lookup(index);
    const list = items();
    if (typeof index === 'number') return list[index];
    if (key) {
      const wanted = String(index).toLowerCase();
      return list.find((item) => String(key(item)).toLowerCase() === wanted);
    }
    return list[Number(index)];
  };
  const collection = function (index) { return find(index); };
  collection.Item = find;
  collection.Count = () => items().length;
  Object.defineProperty(collection, 'length', { get: () => items().length });
  collection[itemsOf] = items;
  collection[Symbol.iterator] = function* () { yield* items(); };
  return collection;
}

// The items of anything a script may hand to Enumerator.
function collectionItems(value) {
  if (value == null) return [];
  if (value[itemsOf]) return value[itemsOf]();
  if (typeof value.toArray === 'function') return value.toArray();
  if (value[Symbol.iterator]) return Array.from(value);
  return [];
}

function Enumerator(collection) {
  if (!(this instanceof Enumerator)) return new Enumerator(collection);
  const items = collectionItems(collection);
  let index = 0;
  this.atEnd = () => index >= items.length;
  this.item = () => items[index];
  this.moveNext = () => { index++; };
  this.moveFirst = () => { index = 0; };
}

// The array type that components hand out (Keys, Items) and its wrapper.
class SafeArray {
  constructor(items) { this[itemsOf] = () => items; }
  toArray() { return this[itemsOf]().slice(); }
}

function VBArray(value) {
  if (!(this instanceof VBArray)) return new VBArray(value);
  const items = collectionItems(value);
  this.toArray = () => items.slice();
  this.lbound = () => 0;
  this.ubound = () => items.length - 1;
  this.getItem = (i) => items[i];
  this.dimensions = () => 1;
}

module.exports = { makeCollection, Enumerator, VBArray, SafeArray };
