"use strict";

const query = new URLSearchParams(location.search);
const find = (selector) => document.querySelector(selector);

// ---- Words

/// Dates and numbers are written in the player's language, as the game names it, and in their own time zone.
const language = (() => {
  const locale = (query.get("locale") || "").replace(/[.@].*/, "").replace(/_/g, "-");
  try {
    return Intl.getCanonicalLocales(locale)[0];
  } catch {
    return undefined;
  }
})();
const longTime = new Intl.DateTimeFormat(language, {dateStyle: "long", timeStyle: "short"});
const shortTime = new Intl.DateTimeFormat(language, {dateStyle: "medium", timeStyle: "short"});
const number = new Intl.NumberFormat(language);

const dateOf = (seconds) => new Date(Number(seconds) * 1000);
const isTime = (seconds) => seconds !== undefined && Number.isFinite(dateOf(seconds).getTime());
const at = (seconds) => longTime.format(dateOf(seconds));
const count = (amount, one, many = `${one}s`) => `${number.format(amount)} ${Number(amount) === 1 ? one : many}`;

function durationOf(seconds) {
  const total = Math.max(0, Math.round(Number(seconds) || 0));
  const [hours, minutes, rest] = [Math.floor(total / 3600), Math.floor(total / 60) % 60, total % 60];
  if (hours > 0) return `${hours} h ${minutes} min`;
  return minutes > 0 ? `${minutes} min ${rest} s` : `${rest} s`;
}

const currencies = {coin: ["coin", "coins"], meta_star: ["star", "stars"]};
const gainedFrom = {
  seed_inventory: "to start with",
  level_complete: "for a won level",
  star_chest_reward: "from the star chest",
};
const spentOn = {extra_moves: "on five more moves", star_chest: "on the star chest"};

function amountOf(parameters) {
  const [one, many] = currencies[parameters.currency] ?? ["unit", "units"];
  return count(parameters.amount_cur_total, one, many);
}

/// One event of the play log, as a sentence.
function describe({name, parameters = {}}) {
  const level = `level ${parameters.level_max}`;
  switch (name) {
    case "level_start": {
      const tries = Number(parameters.level_attempts);
      return tries > 0 ? `Began ${level}, try ${tries + 1}.` : `Began ${level}.`;
    }
    case "level_summary": {
      const time = durationOf(parameters.time_spent);
      const bought = Number(parameters.extra_moves_purchased) > 0 ?
        ` Bought ${count(parameters.extra_moves_purchased, "more move", "more moves")}.` : "";
      const outcome = {
        completed: `Won ${level} with ${count(parameters.moves_left, "move")} to spare, in ${time}.`,
        failed: `Lost ${level}: out of moves after ${time}.`,
        pause_map: `Left ${level} after ${time}.`,
      }[parameters.exit_screen] ?? `Ended ${level} after ${time}.`;
      return outcome + bought;
    }
    case "tutorial_step_start": {
      const tutorialLevel = `level ${String(parameters.tutorial_step_id).replace(/^level_/, "")}`;
      return parameters.tutorial_type === "core_level_dynamic" ?
        `Was shown a tip in ${tutorialLevel}.` :
        `Was shown step ${parameters.tutorial_step_number} of the tutorial in ${tutorialLevel}.`;
    }
    case "currency_gain":
      return `Got ${amountOf(parameters)} ${gainedFrom[parameters.action] ?? "in the game"}.`;
    case "currency_use":
      return `Spent ${amountOf(parameters)} ${spentOn[parameters.action] ?? "in the game"}.`;
    default:
      return `An event called “${name}”.`;
  }
}

// ---- What the page shows

const messages = {
  noPlayer: "No player is signed in, so this page has no record to show, and nothing was changed. The game signs in " +
    "when it starts and can reach its services; open this page from its settings once they show your Player ID.",
  gameEnded: "The game that opened this page is no longer running, so your record cannot be reached, and nothing " +
    "was changed. Start the game, and open this page again from its settings.",
  passRunOut: "This page's pass to your record no longer works: the game that opened it has ended, or has signed in " +
    "again since. Nothing was changed. Open this page again from the game's settings.",
  failed: (status) => `The game's services could not answer (HTTP status ${status}), and nothing was changed. ` +
    "Reload this page to try again.",
  stateUnreachable: "This page cannot reach your record, so nothing can be erased or kept from here.",
};

function erasedMessage({erasedTime}) {
  const when = isTime(erasedTime) ? `were erased on ${at(erasedTime)}` : "have been erased";
  return `Your player number and your play log ${when}, as you asked. Nothing of them is left to show here. The ` +
    "next time you start the game, it gives you a new number.";
}

/// A request that did not reach the player's record, with the words that say why.
class Unreachable extends Error {
  constructor(message, erasure) {
    super(message);
    this.erasure = erasure;
  }
}

async function call(method, path) {
  const token = query.get("token");
  if (!token) throw new Unreachable(messages.noPlayer);
  let response;
  try {
    response = await fetch(path, {method, headers: {"Authorization": `Bearer ${token}`, "X-Client-Id": query.get("appId")}});
  } catch {
    throw new Unreachable(messages.gameEnded);
  }
  const body = await response.json().catch(() => ({}));
  if (response.ok) return body;
  // The token of a player who has been erased, and told so, still says when that was.
  if (response.status === 401 && body.state === "succeeded") throw new Unreachable(erasedMessage(body), body);
  throw new Unreachable(response.status === 401 ? messages.passRunOut : messages.failed(response.status));
}

/// A notice tells what went wrong, or, as news rather than a fault, that the data has been erased.
function showNotice(message, {isNews = false} = {}) {
  find("#notice").textContent = message;
  find("#notice").hidden = !message;
  find("#notice").classList.toggle("news", isNews);
}

function lineOf(event) {
  const line = document.createElement("li");
  if (isTime(event.time)) {
    const time = document.createElement("time");
    time.dateTime = dateOf(event.time).toISOString();
    time.textContent = shortTime.format(dateOf(event.time));
    line.append(time, " ");
  }
  line.append(describe(event));
  return line;
}

function showRecord({customerId, events = []}) {
  find("#record").hidden = !customerId;
  if (!customerId) return;
  const id = document.createElement("span");
  id.className = "id";
  id.textContent = customerId;
  find("#record summary").replaceChildren("Your record: player ", id, `, ${count(events.length, "event")}`);
  find("#log").replaceChildren(...events.map(lineOf));
}

/// After a press of "Keep my data" the answer may be that it came too late.
function showErasure({state, dueDate, dueTime, erasedTime}, {isKeeping = false} = {}) {
  const erased = isTime(erasedTime) ? `Your data was erased on ${at(erasedTime)}.` : "Your data has been erased.";
  find("#state").textContent = {
    "not-scheduled": isKeeping ? "Your data is kept. No erasure is scheduled." : "No erasure is scheduled.",
    "scheduled": `Your data will be erased on ${isTime(dueTime) ? at(dueTime) : dueDate}, or when you first play ` +
      "after that. Until then you can keep it.",
    "in-progress": "Your data is being erased.",
    "succeeded": isKeeping ? `It is too late to keep your data: ${erased.replace(/^Your data/, "it")}` : erased,
    "failed": "Your data could not be erased. You can ask again.",
  }[state] ?? "";
  find("#schedule").hidden = state !== "not-scheduled" && state !== "failed";
  find("#cancel").hidden = state !== "scheduled";
  if (state === "succeeded") {
    find("#record").hidden = true;
    showNotice(erasedMessage({erasedTime}), {isNews: true});
  }
}

/// After a press, the reason is also given beside the buttons, where the player is looking.
function showProblem(problem, {isAfterPress = false} = {}) {
  if (!(problem instanceof Unreachable)) throw problem;
  find("#record").hidden = true;
  if (problem.erasure) return showErasure(problem.erasure);
  showNotice(problem.message);
  find("#state").textContent = isAfterPress ? problem.message : messages.stateUnreachable;
  find("#schedule").hidden = true;
  find("#cancel").hidden = true;
}

/// Scrolls only as far as the section needs to be seen whole, or its top when it is taller than the window, and
/// leaves no heading above it cut in half.
function bringIntoView(section) {
  const margin = 16;
  const box = section.getBoundingClientRect();
  if (box.top >= 0 && box.bottom <= innerHeight) return;
  const toTop = box.top - margin;
  let by = Math.min(toTop, box.bottom + margin - innerHeight);
  for (const heading of document.querySelectorAll("h1, h2")) {
    const edge = heading.getBoundingClientRect();
    if (edge.top < by && by < edge.bottom) by = Math.min(edge.bottom, toTop);
  }
  scrollBy({top: by, behavior: "instant"});
}

async function ask(method, path, options) {
  const buttons = document.querySelectorAll("#erasure button");
  buttons.forEach((button) => button.disabled = true);
  try {
    showErasure(await call(method, path), options);
  } catch (problem) {
    showProblem(problem, {isAfterPress: true});
  } finally {
    buttons.forEach((button) => button.disabled = false);
  }
  keepInView([...buttons].find((button) => !button.hidden) ?? find("#state"));
}

/// A longer answer must not push the next button out of the window.
function keepInView(element) {
  const below = element.getBoundingClientRect().bottom + 16 - innerHeight;
  if (below > 0) scrollBy({top: below, behavior: "instant"});
}

find("#schedule").onclick = () => ask("PUT", "/v1/erasure");
// Only a scheduled erasure is cancelled: once it has been carried out, the game must still tell the player.
find("#cancel").onclick = () => ask("DELETE", "/v1/erasure?onlyIfScheduled=true", {isKeeping: true});

Promise.all([call("GET", "/v1/player"), call("GET", "/v1/erasure")]).then(([player, erasure]) => {
  showRecord(player);
  showErasure(erasure);
}, (problem) => showProblem(problem)).then(() => {
  if (query.get("scrollToErasure") === "true" && find("#notice").hidden) bringIntoView(find("#erasure"));
});
