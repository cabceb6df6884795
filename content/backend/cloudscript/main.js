// Nimbrel cloud scripts. The client's copy of the rules is never trusted: costs come from title
// data, every instance id must belong to the caller and the deck is checked before it is kept.
// ES5 only (var, function).

var ErrorCodes = {
    GenericError: 1,
    NoCraftInfo: 2001,
    InsufficientGold: 2002,
    InsufficientResources: 2003,
    ItemDoesntExistInPlayerInventory: 2004,
    ItemExceededLimit: 2005,
    InvalidItemInstanceId: 3001,
    WaitingCooldown: 3002,
    ChestInstanceNotFound: 4001,
    ChestInvalidContainerData: 4002,
    InsufficientKeys: 4003,
    InsufficientCurrency: 6001,
    PlayerAlreadyBootstrapped: 7001,
    ChestItemDoesntExistInCatalog: 8001,
    ChestItemHasNoContainer: 8002,
    ChestRewardInvalidContainerData: 8003
};

function Fail(code, message) {
    return { Success: false, ErrorCode: code, Message: message };
}

function Ok(result) {
    var answer = { Success: true };
    for (var key in result)
        if (result.hasOwnProperty(key)) answer[key] = result[key];
    return answer;
}

// ---- Title data, read once per run ----

// The globals are frozen between runs: what one run keeps goes on its own callCache.
function TitleData() {
    if (!callCache.titleData) callCache.titleData = server.GetTitleData({}).Data;
    return callCache.titleData;
}
function TitleJson(key, fallback) {
    var text = TitleData()[key];
    if (text === undefined) return fallback;
    return JSON.parse(text);
}
function InternalJson(key) {
    if (!callCache.internalData) callCache.internalData = server.GetTitleInternalData({}).Data;
    var text = callCache.internalData[key];
    if (text === undefined) throw new Error('title internal data lacks ' + key);
    return JSON.parse(text);
}
// The table of one level of a numbered family ("meta-craft-", 2), or null.
function LevelTable(prefix, level) {
    return TitleJson(prefix + level, null);
}
function CatalogItem(itemId) {
    var catalog = server.GetCatalogItems({}).Catalog;
    for (var i = 0; i < catalog.length; i++)
        if (catalog[i].ItemId === itemId) return catalog[i];
    return null;
}

// ---- The player's state ----

function Inventory() {
    return server.GetUserInventory({ PlayFabId: currentPlayerId });
}
function FindInstance(inventory, instanceId) {
    if (typeof instanceId !== 'string' || instanceId === '') return null;
    for (var i = 0; i < inventory.Inventory.length; i++)
        if (inventory.Inventory[i].ItemInstanceId === instanceId) return inventory.Inventory[i];
    return null;
}
function InstancesOf(inventory, itemId) {
    var found = [];
    for (var i = 0; i < inventory.Inventory.length; i++)
        if (inventory.Inventory[i].ItemId === itemId) found.push(inventory.Inventory[i]);
    return found;
}
function CountOfClass(inventory, itemClass) {
    var count = 0;
    for (var i = 0; i < inventory.Inventory.length; i++)
        if (inventory.Inventory[i].ItemClass === itemClass) count++;
    return count;
}
function Uses(instances) {
    var total = 0;
    for (var i = 0; i < instances.length; i++) total += instances[i].RemainingUses || 0;
    return total;
}
function Gold(inventory) {
    return inventory.VirtualCurrency.GO || 0;
}
function LevelOf(instance) {
    var text = instance.CustomData && instance.CustomData.level;
    var level = text === undefined ? 1 : parseInt(text, 10);
    return isNaN(level) || level < 1 ? 1 : level;
}
function ReadOnly() {
    var data = server.GetUserReadOnlyData({ PlayFabId: currentPlayerId }).Data;
    var flat = {};
    for (var key in data)
        if (data.hasOwnProperty(key)) flat[key] = data[key].Value;
    return flat;
}
function SetReadOnly(values) {
    server.UpdateUserReadOnlyData({ PlayFabId: currentPlayerId, Data: values });
}
function Statistics() {
    var list = server.GetPlayerStatistics({ PlayFabId: currentPlayerId }).Statistics;
    var values = {};
    for (var i = 0; i < list.length; i++) values[list[i].StatisticName] = list[i].Value;
    return values;
}
function SetStatistics(values) {
    var list = [];
    for (var key in values)
        if (values.hasOwnProperty(key)) list.push({ StatisticName: key, Value: values[key] });
    server.UpdatePlayerStatistics({ PlayFabId: currentPlayerId, Statistics: list });
}
function CompletedTutorials(readOnly) {
    var text = readOnly.TutorialsCompleted;
    if (text === undefined) return [];
    try {
        var list = JSON.parse(text);
        return list instanceof Array ? list : [];
    } catch (e) {
        return [];
    }
}
function Contains(list, value) {
    for (var i = 0; i < list.length; i++)
        if (list[i] === value) return true;
    return false;
}
function AddTutorials(ids) {
    var list = CompletedTutorials(ReadOnly());
    for (var i = 0; i < ids.length; i++)
        if (!Contains(list, ids[i])) list.push(ids[i]);
    SetReadOnly({ TutorialsCompleted: JSON.stringify(list) });
    return list;
}
function TutorialDone(id) {
    return Contains(CompletedTutorials(ReadOnly()), id);
}
// A tutorial form takes effect once and its answer is kept: the same request again (a retry whose
// answer was lost) gets that answer and nothing more; any other request after it is a plain one.
function KeptTutorialAnswers() {
    var data = server.GetUserInternalData({ PlayFabId: currentPlayerId, Keys: ['TutorialAnswers'] }).Data;
    return data.TutorialAnswers ? JSON.parse(data.TutorialAnswers.Value) : {};
}
function KeptTutorialAnswer(id, request) {
    var kept = KeptTutorialAnswers()[id];
    return kept && kept.Request === request ? kept.Answer : null;
}
function KeepTutorialAnswer(id, request, answer) {
    var kept = KeptTutorialAnswers();
    kept[id] = { Request: request, Answer: answer };
    server.UpdateUserInternalData({ PlayFabId: currentPlayerId, Data: { TutorialAnswers: JSON.stringify(kept) } });
}
function Grant(itemIds) {
    if (itemIds.length === 0) return [];
    return server.GrantItemsToUser({ PlayFabId: currentPlayerId, ItemIds: itemIds }).ItemGrantResults;
}
function TakeFromStacks(inventory, itemId, amount) {
    var stacks = InstancesOf(inventory, itemId);
    for (var i = 0; i < stacks.length && amount > 0; i++) {
        var take = Math.min(amount, stacks[i].RemainingUses || 0);
        if (take > 0)
            server.ModifyItemUses({ PlayFabId: currentPlayerId, ItemInstanceId: stacks[i].ItemInstanceId, UsesToAdd: -take });
        amount -= take;
    }
}
function Strip(instance) {
    var copy = {};
    for (var key in instance)
        if (instance.hasOwnProperty(key) && key !== 'Result' && key !== 'PlayFabId') copy[key] = instance[key];
    return copy;
}
function InstanceNow(instanceId) {
    var found = FindInstance(Inventory(), instanceId);
    return found ? Strip(found) : null;
}

// ---- Crafting and upgrading ----

function CheckCost(inventory, cost) {
    if (Gold(inventory) < cost.gold) return Fail(ErrorCodes.InsufficientGold, 'Not enough gold');
    var resources = cost.resources || [];
    for (var i = 0; i < resources.length; i++) {
        var stacks = InstancesOf(inventory, resources[i].itemId);
        if (stacks.length === 0)
            return Fail(ErrorCodes.ItemDoesntExistInPlayerInventory, 'No ' + resources[i].itemId + ' owned');
        if (Uses(stacks) < resources[i].amount)
            return Fail(ErrorCodes.InsufficientResources, 'Not enough ' + resources[i].itemId);
    }
    return null;
}
function PayCost(inventory, cost) {
    if (cost.gold > 0)
        server.SubtractUserVirtualCurrency({ PlayFabId: currentPlayerId, VirtualCurrency: 'GO', Amount: cost.gold });
    var resources = cost.resources || [];
    for (var i = 0; i < resources.length; i++) TakeFromStacks(inventory, resources[i].itemId, resources[i].amount);
}
var EquipableClasses = { hull: true, skill: true, mod: true };

function Craft(args, tutorial) {
    var itemId = args && typeof args.itemId === 'string' ? args.itemId : '';
    if (tutorial && TutorialDone('TutorialCraft')) {
        var kept = KeptTutorialAnswer('TutorialCraft', itemId);
        if (kept) {
            var now = [];
            for (var k = 0; k < kept.itemsCrafted.length; k++)
                now.push(InstanceNow(kept.itemsCrafted[k].ItemInstanceId) || kept.itemsCrafted[k]);
            return Ok({ itemsCrafted: now });
        }
        tutorial = false;
    }
    var table = LevelTable('meta-craft-', 1);
    var cost = table && table.hasOwnProperty(itemId) ? table[itemId] : null;
    var item = cost ? CatalogItem(itemId) : null;
    if (!cost || !item || !EquipableClasses[item.ItemClass])
        return Fail(ErrorCodes.NoCraftInfo, 'No craft information for ' + itemId);
    var inventory = Inventory();
    var limits = InternalJson('craft-limits');
    if (InstancesOf(inventory, itemId).length >= limits[item.ItemClass])
        return Fail(ErrorCodes.ItemExceededLimit, 'Craft limit reached for ' + itemId);
    var refused = CheckCost(inventory, cost);
    if (refused) return refused;
    PayCost(inventory, cost);
    var granted = Grant([itemId]);
    var crafted = [];
    for (var i = 0; i < granted.length; i++) {
        server.UpdateUserInventoryItemCustomData({ PlayFabId: currentPlayerId, ItemInstanceId: granted[i].ItemInstanceId, Data: { level: '1' } });
        crafted.push(InstanceNow(granted[i].ItemInstanceId));
    }
    log.info('Crafted ' + itemId);
    var answer = Ok({ itemsCrafted: crafted });
    if (tutorial) {
        AddTutorials(['TutorialCraft']);
        KeepTutorialAnswer('TutorialCraft', itemId, answer);
    }
    return answer;
}

handlers.CraftItem = function (args) { return Craft(args, false); };
handlers.TutorialCompleteCraft = function (args) { return Craft(args, true); };

handlers.UpgradeItem = function (args) {
    var instanceId = args && typeof args.itemInstanceId === 'string' ? args.itemInstanceId : '';
    var inventory = Inventory();
    var instance = FindInstance(inventory, instanceId);
    if (!instance) return Fail(ErrorCodes.InvalidItemInstanceId, 'The item is not in your inventory');
    if (!EquipableClasses[instance.ItemClass]) return Fail(ErrorCodes.NoCraftInfo, 'The item cannot be upgraded');
    var level = LevelOf(instance);
    var table = LevelTable('meta-craft-', level + 1);
    if (!table || !table.hasOwnProperty(instance.ItemId))
        return Fail(ErrorCodes.NoCraftInfo, 'The item is at its maximum level');
    var cost = table[instance.ItemId];
    var refused = CheckCost(inventory, cost);
    if (refused) return refused;
    PayCost(inventory, cost);
    server.UpdateUserInventoryItemCustomData({ PlayFabId: currentPlayerId, ItemInstanceId: instanceId, Data: { level: String(level + 1) } });
    return Ok({ UpgradedItem: InstanceNow(instanceId) });
};

// ---- Deck ----

function IsInt(value) {
    return typeof value === 'number' && isFinite(value) && Math.floor(value) === value;
}
function LevelEntry(prefix, instance) {
    var table = LevelTable(prefix, LevelOf(instance));
    return table && table.hasOwnProperty(instance.ItemId) ? table[instance.ItemId] : null;
}
// The deck text exactly as the game writes it (NimbrelDeck.ToJson): the game's reader reads this
// text back to the same deck, and the login reads the stored deck with that reader.
function DeckText(deck) {
    var entries = [];
    for (var i = 0; i < deck.nimbrels.length; i++) {
        var e = deck.nimbrels[i];
        var mods = [];
        for (var m = 0; m < e.modifiers.length; m++) mods.push(JSON.stringify(e.modifiers[m]));
        entries.push('{"equipedSlot":' + String(e.equipedSlot) + ',"hex":{"q":' + String(e.hex.q) + ',"r":' +
            String(e.hex.r) + ',"s":' + String(-(e.hex.q + e.hex.r)) + '},"direction":' + String(e.direction) +
            ',"modifiers":[' + mods.join(',') + '],"shapeInstanceId":' + JSON.stringify(e.shapeInstanceId) +
            ',"balloonInstanceId":' + JSON.stringify(e.balloonInstanceId) + '}');
    }
    return '{ "nimbrels" : [' + entries.join(',') + ']}';
}
// Every level table of a numbered family, from level 1 up to the first gap.
function LevelTables(prefix) {
    var tables = [];
    for (var level = 1; ; level++) {
        var table = LevelTable(prefix, level);
        if (table === null) return tables;
        tables.push(table);
    }
}
// The most tiles one nimbrel can add to the board: the largest hull with every mod slot holding
// the strongest tile mod, at any level.
function MaxNimbrelTiles() {
    var modTiles = 0;
    var mods = LevelTables('meta-mod-');
    for (var m = 0; m < mods.length; m++)
        if (mods[m].hasOwnProperty('mod-tiles')) modTiles = Math.max(modTiles, mods[m]['mod-tiles'].effect || 0);
    var most = 0;
    var hulls = LevelTables('meta-hull-');
    for (var h = 0; h < hulls.length; h++)
        for (var id in hulls[h])
            if (hulls[h].hasOwnProperty(id)) most = Math.max(most, (hulls[h][id].tiles || 0) + (hulls[h][id].slots || 0) * modTiles);
    return most;
}
// The hexes of the placement board of the given size, ring by ring around the origin as the game
// builds it, keyed "q,r".
function BoardHexes(size) {
    var steps = [[1, 0], [1, -1], [0, -1], [-1, 0], [-1, 1], [0, 1]];
    var board = { '0,0': true };
    var count = 1;
    for (var radius = 1; count < size; radius++) {
        var q = -radius, r = radius;
        for (var d = 0; d < 6; d++)
            for (var k = 0; k < radius; k++) {
                if (count < size) {
                    board[q + ',' + r] = true;
                    count++;
                }
                q += steps[d][0];
                r += steps[d][1];
            }
    }
    return board;
}
// A fleet lobby board holds 37 tiles and those of its nimbrels. The bound is the largest board the
// player's slots can ever give, so a fleet placed on any lobby board stays savable when the
// hangar swaps a hull or takes a tile mod off.
function DeckBoard(slots) {
    return BoardHexes(37 + slots * MaxNimbrelTiles());
}

// Null when the deck text may be stored, else the reason.
function DeckProblem(text, inventory) {
    if (typeof text !== 'string') return 'the deck must be text';
    var deck;
    try {
        deck = JSON.parse(text);
    } catch (e) {
        return 'the deck is not JSON';
    }
    if (!deck || !(deck.nimbrels instanceof Array)) return 'the deck has no nimbrels';
    var slots = CountOfClass(inventory, 'deck-slot');
    if (deck.nimbrels.length > slots) return 'more nimbrels than deck slots';
    var usedIds = {};
    var board = DeckBoard(slots);
    var hullShapes = TitleJson('game-hull', {});
    // A skill's instance id in a match is its skill id: a fleet can fly each skill once.
    var usedSkills = {};
    function Owned(id, itemClass) {
        if (typeof id !== 'string' || id === '') return 'an item id is missing';
        if (usedIds.hasOwnProperty(id)) return 'item ' + id + ' is used twice';
        usedIds[id] = true;
        var instance = FindInstance(inventory, id);
        if (!instance) return 'item ' + id + ' is not yours';
        if (instance.ItemClass !== itemClass) return 'item ' + id + ' is not a ' + itemClass;
        return null;
    }
    for (var i = 0; i < deck.nimbrels.length; i++) {
        var entry = deck.nimbrels[i];
        if (!entry || typeof entry !== 'object') return 'entry ' + i + ' is not an object';
        var slot = entry.equipedSlot === undefined ? 0 : entry.equipedSlot;
        // Two entries may share a slot: the workshop hangar appends every new nimbrel with slot 0,
        // and the login gives each entry its place in the list as its slot.
        if (!IsInt(slot) || slot < 0 || slot >= slots) return 'entry ' + i + ' has no valid slot';
        if (!entry.hex || !IsInt(entry.hex.q) || !IsInt(entry.hex.r)) return 'entry ' + i + ' has no hex';
        if (!IsInt(entry.direction)) return 'entry ' + i + ' has no direction';
        if (!(entry.modifiers instanceof Array)) return 'entry ' + i + ' has no modifiers';
        if (typeof entry.balloonInstanceId !== 'string') return 'entry ' + i + ' has no balloon';
        var problem = Owned(entry.shapeInstanceId, 'hull');
        if (problem) return problem;
        var hull = FindInstance(inventory, entry.shapeInstanceId);
        var hullInfo = LevelEntry('meta-hull-', hull);
        if (!hullInfo) return 'no statistics for ' + hull.ItemId;
        var shapes = hullShapes.hasOwnProperty(hull.ItemId) ? hullShapes[hull.ItemId].directions : null;
        if (!(shapes instanceof Array)) return 'no shape for ' + hull.ItemId;
        if (entry.direction < 0 || entry.direction >= shapes.length) return 'entry ' + i + ' has no such direction';
        var offsets = shapes[entry.direction];
        for (var o = 0; o < offsets.length; o++)
            if (!board.hasOwnProperty((entry.hex.q + offsets[o].q) + ',' + (entry.hex.r + offsets[o].r)))
                return 'entry ' + i + ' lies off the board';
        var weight = 0;
        if (entry.balloonInstanceId !== '') {
            problem = Owned(entry.balloonInstanceId, 'skill');
            if (problem) return problem;
            var balloon = FindInstance(inventory, entry.balloonInstanceId);
            if (usedSkills.hasOwnProperty(balloon.ItemId)) return 'skill ' + balloon.ItemId + ' is carried twice';
            usedSkills[balloon.ItemId] = true;
            var balloonInfo = LevelEntry('meta-skill-', balloon);
            if (!balloonInfo) return 'no statistics for the balloon of entry ' + i;
            weight += balloonInfo.weight;
        }
        if (entry.modifiers.length > hullInfo.slots) return 'entry ' + i + ' has more mods than its hull holds';
        for (var m = 0; m < entry.modifiers.length; m++) {
            problem = Owned(entry.modifiers[m], 'mod');
            if (problem) return problem;
            var modInfo = LevelEntry('meta-mod-', FindInstance(inventory, entry.modifiers[m]));
            if (!modInfo) return 'no statistics for a mod of entry ' + i;
            weight += modInfo.weight;
        }
        if (weight > hullInfo.maxWeight) return 'entry ' + i + ' is overweight';
    }
    if (DeckText(deck) !== text) return 'the deck is not written as the game writes it';
    return null;
}
function SaveDeck(args, tutorial) {
    // Once the equip tutorial is stored its form is a plain save: storing a deck twice grants nothing.
    if (tutorial && TutorialDone('TutorialEquip')) tutorial = false;
    var problem = DeckProblem(args, Inventory());
    if (problem) return Fail(ErrorCodes.GenericError, 'Deck refused: ' + problem);
    // Kept byte for byte: the login reads back exactly this text.
    SetReadOnly({ Deck: args });
    if (tutorial) AddTutorials(['TutorialEquip']);
    return Ok({});
}
handlers.SaveDeck = function (args) { return SaveDeck(args, false); };
handlers.TutorialCompleteEquip = function (args) { return SaveDeck(args, true); };

// ---- Account set-up and tutorials ----

function StatisticList(values) {
    var list = [];
    for (var key in values)
        if (values.hasOwnProperty(key)) list.push({ StatisticName: key, Value: values[key] });
    return list;
}
function ArenaFor(trophies) {
    var ranges = TitleJson('arena-range', []);
    for (var i = 0; i < ranges.length; i++)
        if (ranges[i].from <= trophies && trophies <= ranges[i].to) return ranges[i].arena;
    return ranges.length > 0 ? ranges[ranges.length - 1].arena : 'arena-1';
}

handlers.BootstrapPlayer = function () {
    if (ReadOnly().bootstrapped !== undefined)
        return Fail(ErrorCodes.PlayerAlreadyBootstrapped, 'The player is already set up');
    var start = InternalJson('new-player');
    var granted = Grant(start.items);
    var stackIds = [];
    for (var stack in start.stacks)
        if (start.stacks.hasOwnProperty(stack))
            for (var n = 0; n < start.stacks[stack]; n++) stackIds.push(stack);
    Grant(stackIds);
    // The deck template names item ids; each takes the next unused granted instance of that id.
    var taken = {};
    function Take(itemId) {
        for (var i = 0; i < granted.length; i++)
            if (granted[i].ItemId === itemId && !taken[granted[i].ItemInstanceId]) {
                taken[granted[i].ItemInstanceId] = true;
                return granted[i].ItemInstanceId;
            }
        throw new Error('the starting items lack ' + itemId);
    }
    var entries = [];
    for (var e = 0; e < start.deck.length; e++) {
        var t = start.deck[e];
        var mods = [];
        for (var m = 0; m < t.mods.length; m++) mods.push(Take(t.mods[m]));
        entries.push('{"equipedSlot":' + t.equipedSlot + ',"hex":{"q":' + t.hex.q + ',"r":' + t.hex.r + ',"s":' +
            (-t.hex.q - t.hex.r) + '},"direction":' + t.direction + ',"modifiers":' + JSON.stringify(mods) +
            ',"shapeInstanceId":' + JSON.stringify(Take(t.hull)) + ',"balloonInstanceId":' +
            JSON.stringify(t.skill ? Take(t.skill) : '') + '}');
    }
    var deck = '{ "nimbrels" : [' + entries.join(',') + ']}';
    var inventory = Inventory();
    for (var i = 0; i < inventory.Inventory.length; i++)
        if (EquipableClasses[inventory.Inventory[i].ItemClass])
            server.UpdateUserInventoryItemCustomData({ PlayFabId: currentPlayerId, ItemInstanceId: inventory.Inventory[i].ItemInstanceId, Data: { level: '1' } });
    var readOnly = { bootstrapped: 'true', Arena: start.arena, Deck: deck, TutorialsCompleted: '[]' };
    SetReadOnly(readOnly);
    SetStatistics(start.statistics);
    var inventoryNow = Inventory().Inventory;
    return Ok({
        PlayerStatistics: StatisticList(start.statistics),
        UserInventory: inventoryNow,
        UserReadOnlyData: readOnly,
        Deck: deck,
        Arena: start.arena,
        Level: String(start.statistics.PlayerLevel)
    });
};

handlers.UpdateCompletedTutorials = function () {
    var skip = TitleJson('skip-tutorials', []);
    return Ok({ TutorialsCompleted: AddTutorials(skip instanceof Array ? skip : []) });
};

handlers.TutorialCompleteStage = function (args) {
    var ids = args instanceof Array ? args : (typeof args === 'string' ? [args] : null);
    if (ids === null || ids.length === 0) return Fail(ErrorCodes.GenericError, 'No tutorial ids');
    var known = InternalJson('tutorials');
    for (var i = 0; i < ids.length; i++)
        if (!Contains(known, ids[i])) return Fail(ErrorCodes.GenericError, 'Unknown tutorial ' + String(ids[i]));
    return Ok({ TutorialsCompleted: AddTutorials(ids) });
};

// ---- Keys ----

// Keys regenerate from the stored time: {"Keys": n, "Since": ms of the running interval's start,
// "RewardedAt": ms of the last rewarded-video cut, absent before the first}.
function KeyState(now) {
    var config = InternalJson('keys');
    var data = server.GetUserInternalData({ PlayFabId: currentPlayerId, Keys: ['Keys'] }).Data;
    var state = data.Keys ? JSON.parse(data.Keys.Value) : { Keys: config.MaxKeys, Since: now };
    if (state.Keys >= config.MaxKeys) {
        state.Keys = config.MaxKeys;
        state.Since = now;
    } else {
        var gained = Math.floor(Math.max(0, now - state.Since) / config.KeyIntervalMs);
        state.Keys = Math.min(config.MaxKeys, state.Keys + gained);
        state.Since = state.Keys >= config.MaxKeys ? now : state.Since + gained * config.KeyIntervalMs;
    }
    state.config = config;
    return state;
}
function StoreKeys(state) {
    var stored = { Keys: state.Keys, Since: state.Since };
    if (state.RewardedAt !== undefined) stored.RewardedAt = state.RewardedAt;
    server.UpdateUserInternalData({ PlayFabId: currentPlayerId, Data: { Keys: JSON.stringify(stored) } });
}
function KeyAnswer(state, now) {
    var config = state.config;
    var remaining = state.Keys >= config.MaxKeys ? config.KeyIntervalMs : config.KeyIntervalMs - (now - state.Since);
    return Ok({
        TotalKeys: state.Keys,
        MaxKeys: config.MaxKeys,
        RemainingTime: Math.max(1, remaining),
        KeyInterval: config.KeyIntervalMs,
        RewardedTime: config.RewardedTimeSeconds
    });
}
handlers.UpdateKeys = function () {
    var now = Date.now();
    var state = KeyState(now);
    StoreKeys(state);
    return KeyAnswer(state, now);
};
handlers.KeyReduceTimeUsingRV = function () {
    var now = Date.now();
    var state = KeyState(now);
    if (state.Keys >= state.config.MaxKeys) return Fail(ErrorCodes.WaitingCooldown, 'The keys are full');
    // The client only says a video was watched: one cut per rewarded interval, whatever it sends.
    // A clock that went back counts as too soon.
    if (state.RewardedAt !== undefined && !(now - state.RewardedAt >= state.config.RewardedIntervalMs))
        return Fail(ErrorCodes.WaitingCooldown, 'The next rewarded cut is not due yet');
    state.RewardedAt = now;
    state.Since -= state.config.RewardedTimeSeconds * 1000;
    var gained = Math.floor((now - state.Since) / state.config.KeyIntervalMs);
    state.Keys = Math.min(state.config.MaxKeys, state.Keys + gained);
    state.Since = state.Keys >= state.config.MaxKeys ? now : state.Since + gained * state.config.KeyIntervalMs;
    StoreKeys(state);
    return KeyAnswer(state, now);
};

// ---- Chests ----

function ChestData(item) {
    var data;
    try {
        data = JSON.parse(item.CustomData || '');
    } catch (e) {
        return null;
    }
    if (!data || !(data.drops instanceof Array) || data.drops.length === 0) return null;
    return data;
}
// The preview of a chest: null and a failure when its data is unusable.
function ChestContents(item, invalidCode) {
    if (!item.Container) return { failure: Fail(ErrorCodes.ChestItemHasNoContainer, 'The chest has no container') };
    var data = ChestData(item);
    if (!data) return { failure: Fail(invalidCode, 'The chest data is not valid') };
    var tableIds = [];
    for (var i = 0; i < data.drops.length; i++)
        if (data.drops[i].table) tableIds.push(data.drops[i].table);
    var tables;
    try {
        tables = server.GetRandomResultTables({ TableIDs: tableIds }).Tables;
    } catch (e) {
        return { failure: Fail(invalidCode, 'A drop table of the chest is missing') };
    }
    var weights = [];
    var quantities = [];
    for (var d = 0; d < data.drops.length; d++) {
        var drop = data.drops[d];
        if (!IsInt(drop.min) || !IsInt(drop.max) || drop.min < 0 || drop.max < drop.min)
            return { failure: Fail(invalidCode, 'A drop amount of the chest is not valid') };
        if (drop.table) {
            var nodes = tables[drop.table].Nodes;
            var items = [];
            for (var n = 0; n < nodes.length; n++)
                items.push({ ItemId: nodes[n].ResultItem, Weight: nodes[n].Weight, Type: nodes[n].ResultItemType, Items: [] });
            weights.push({ ItemId: drop.table, Weight: 1, Type: 'TableId', Items: items });
        } else {
            weights.push({ ItemId: drop.item, Weight: 1, Type: 'ItemId', Items: [] });
        }
        quantities.push({ min: drop.min, max: drop.max });
    }
    return { data: data, weights: weights, quantities: quantities };
}
function Between(min, max) {
    return min + Math.floor(Math.random() * (max - min + 1));
}
function Pick(entry) {
    if (entry.Type === 'ItemId') return entry.ItemId;
    var total = 0;
    for (var i = 0; i < entry.Items.length; i++) total += entry.Items[i].Weight;
    var roll = Math.random() * total;
    for (var j = 0; j < entry.Items.length; j++) {
        roll -= entry.Items[j].Weight;
        if (roll < 0) return entry.Items[j].ItemId;
    }
    return entry.Items[entry.Items.length - 1].ItemId;
}

handlers.ChestRewards = function (args) {
    var item = typeof args === 'string' ? CatalogItem(args) : null;
    if (!item || item.ItemClass !== 'chest') return Fail(ErrorCodes.ChestItemDoesntExistInCatalog, 'No such chest');
    var contents = ChestContents(item, ErrorCodes.ChestRewardInvalidContainerData);
    if (contents.failure) return contents.failure;
    var answer = {};
    var currencies = contents.data.currencies;
    if (currencies) {
        answer.Currencies = {};
        answer.CurrenciesQuantity = {};
        for (var code in currencies)
            if (currencies.hasOwnProperty(code)) {
                answer.Currencies[code] = (item.Container.VirtualCurrencyContents || {})[code] || currencies[code].max;
                answer.CurrenciesQuantity[code] = { min: currencies[code].min, max: currencies[code].max };
            }
    }
    answer.ChestItemsWeight = contents.weights;
    answer.ItemsQuantity = contents.quantities;
    return Ok(answer);
};

function OpenChest(args, tutorial) {
    if (tutorial && TutorialDone('TutorialOpenChest')) {
        var kept = KeptTutorialAnswer('TutorialOpenChest', args);
        if (kept) return kept;
        tutorial = false;
    }
    var inventory = Inventory();
    var chest = FindInstance(inventory, args);
    if (!chest || chest.ItemClass !== 'chest') return Fail(ErrorCodes.ChestInstanceNotFound, 'The chest is not yours');
    var item = CatalogItem(chest.ItemId);
    var contents = item ? ChestContents(item, ErrorCodes.ChestInvalidContainerData) : null;
    if (!contents || contents.failure) return Fail(ErrorCodes.ChestInvalidContainerData, 'The chest data is not valid');
    // A bought chest opens without keys, and so does the tutorial's.
    var required = (tutorial || chest.UnitPrice > 0) ? 0 : (contents.data.keys || 1);
    var keys = null;
    var now = Date.now();
    if (required > 0) {
        keys = KeyState(now);
        if (keys.Keys < required) return Fail(ErrorCodes.InsufficientKeys, 'Not enough keys');
        if (keys.Keys >= keys.config.MaxKeys) keys.Since = now;
        keys.Keys -= required;
        StoreKeys(keys);
    }
    var amounts = {};
    var order = [];
    for (var d = 0; d < contents.weights.length; d++) {
        var itemId = Pick(contents.weights[d]);
        var amount = Between(contents.quantities[d].min, contents.quantities[d].max);
        if (amount <= 0) continue;
        if (!amounts.hasOwnProperty(itemId)) {
            amounts[itemId] = 0;
            order.push(itemId);
        }
        amounts[itemId] += amount;
    }
    var grantIds = [];
    for (var o = 0; o < order.length; o++)
        for (var k = 0; k < amounts[order[o]]; k++) grantIds.push(order[o]);
    server.RevokeInventoryItem({ PlayFabId: currentPlayerId, ItemInstanceId: chest.ItemInstanceId });
    var granted = Grant(grantIds);
    var grantedItems = [];
    var modified = [];
    for (var g = 0; g < granted.length; g++) {
        grantedItems.push(Strip(granted[g]));
        // A stack counts what went into it; an item that is not stacked is one instance of its own.
        if (granted[g].RemainingUses !== undefined && granted[g].RemainingUses !== null)
            modified.push({ ItemInstanceId: granted[g].ItemInstanceId, Count: amounts[granted[g].ItemId] });
    }
    var currency = {};
    var currencies = contents.data.currencies || {};
    for (var code in currencies)
        if (currencies.hasOwnProperty(code)) {
            var gained = Between(currencies[code].min, currencies[code].max);
            server.AddUserVirtualCurrency({ PlayFabId: currentPlayerId, VirtualCurrency: code, Amount: gained });
            currency[code] = gained;
        }
    var answer = Ok({
        UnlockResult: {
            GrantedItems: grantedItems,
            UnlockedItemInstanceId: chest.ItemInstanceId,
            UnlockedWithItemInstanceId: null,
            VirtualCurrency: currency
        },
        ItemsModified: modified,
        RequiredKeys: required
    });
    if (tutorial) {
        AddTutorials(['TutorialOpenChest']);
        KeepTutorialAnswer('TutorialOpenChest', args, answer);
    }
    return answer;
}
handlers.UnlockChestUsingMultiplier = function (args) { return OpenChest(args, false); };
handlers.TutorialCompleteOpenChest = function (args) { return OpenChest(args, true); };

// ---- Levels and match rewards ----

// Raises PlayerLevel to what the experience allows and grants each new level's reward.
function ApplyLevelUps(statistics) {
    var levels = TitleJson('level-info', []);
    var level = statistics.PlayerLevel || 1;
    var xp = statistics.PlayerExperience || 0;
    var last = null;
    while (level < levels.length && xp >= levels[level].requiredXp) {
        level++;
        var reward = levels[level - 1].reward;
        var result = { level: level, reward: null, currency: null, amount: reward.amount };
        if (reward.type === 'currency' || reward.type === 0) {
            var balance = server.AddUserVirtualCurrency({ PlayFabId: currentPlayerId, VirtualCurrency: reward.id, Amount: reward.amount }).Balance;
            result.currency = { id: reward.id, balance: balance };
        } else {
            var ids = [];
            for (var i = 0; i < reward.amount; i++) ids.push(reward.id);
            var granted = Grant(ids);
            result.reward = granted.length > 0 ? Strip(granted[0]) : null;
        }
        last = result;
    }
    statistics.PlayerLevel = level;
    return last;
}

handlers.CheckLevelUp = function () {
    var statistics = Statistics();
    var reward = ApplyLevelUps(statistics);
    SetStatistics({ PlayerLevel: statistics.PlayerLevel });
    return Ok({ level: statistics.PlayerLevel, levelUpRewards: reward });
};

// Called by the match server only (POST /Server/GrantMatchRewards), never by a client.
serverHandlers.GrantMatchRewards = function (args) {
    var limits = InternalJson('match-limits');
    if (!args || !IsInt(args.TrophiesDelta) || !IsInt(args.GoldDelta) || !IsInt(args.Experience))
        return Fail(ErrorCodes.GenericError, 'TrophiesDelta, GoldDelta and Experience are required');
    if (Math.abs(args.TrophiesDelta) > limits.MaxTrophiesDelta || args.GoldDelta < 0 || args.GoldDelta > limits.MaxGold ||
        args.Experience < 0 || args.Experience > limits.MaxExperience)
        return Fail(ErrorCodes.GenericError, 'The rewards are out of range');
    var statistics = Statistics();
    var trophiesBefore = statistics.Trophies || 0;
    statistics.Trophies = Math.max(0, trophiesBefore + args.TrophiesDelta);
    statistics.PlayerExperience = (statistics.PlayerExperience || 0) + args.Experience;
    var levelUp = ApplyLevelUps(statistics);
    SetStatistics({ Trophies: statistics.Trophies, PlayerExperience: statistics.PlayerExperience, PlayerLevel: statistics.PlayerLevel });
    var gold = args.GoldDelta > 0
        ? server.AddUserVirtualCurrency({ PlayFabId: currentPlayerId, VirtualCurrency: 'GO', Amount: args.GoldDelta }).Balance
        : Gold(Inventory());
    var arena = ArenaFor(statistics.Trophies);
    SetReadOnly({ Arena: arena });
    var inventory = Inventory();
    var grantedChest = null;
    if (typeof args.ChestItemId === 'string' && args.ChestItemId !== '') {
        var chestItem = CatalogItem(args.ChestItemId);
        if (!chestItem || chestItem.ItemClass !== 'chest') return Fail(ErrorCodes.ChestItemDoesntExistInCatalog, 'No such chest');
        // A full chest rack takes no more chests.
        if (CountOfClass(inventory, 'chest') < InternalJson('chest-slots')) grantedChest = Strip(Grant([args.ChestItemId])[0]);
    }
    var slots = CountOfClass(inventory, 'deck-slot');
    var wanted = slots;
    var data = TitleData();
    if (statistics.Trophies >= parseInt(data.trophies_for_slot_4, 10)) wanted = Math.max(wanted, 4);
    if (statistics.Trophies >= parseInt(data.trophies_for_slot_5, 10)) wanted = Math.max(wanted, 5);
    var slotIds = [];
    for (var s = slots; s < wanted; s++) slotIds.push('deck-slot');
    Grant(slotIds);
    return Ok({
        trophiesTotal: statistics.Trophies,
        // What was applied: a loss at 0 trophies takes none away.
        trophiesDelta: statistics.Trophies - trophiesBefore,
        goldTotal: gold,
        xpTotal: statistics.PlayerExperience,
        level: statistics.PlayerLevel,
        arena: arena,
        grantedChest: grantedChest,
        slotsGranted: slotIds.length,
        levelUp: levelUp
    });
};
