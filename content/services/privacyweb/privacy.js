"use strict";

const query = new URLSearchParams(location.search);
const find = (selector) => document.querySelector(selector);

async function call(method, path) {
  const headers = {"Authorization": `Bearer ${query.get("token")}`, "X-Client-Id": query.get("appId")};
  const response = await fetch(path, {method, headers});
  if (!response.ok) throw new Error(`HTTP status ${response.status}`);
  return response.json();
}

function showRecord({customerId, events}) {
  if (!customerId) return;
  find("#record").hidden = false;
  find("#record summary").textContent = `Your record: player ${customerId}, ${events.length} events`;
  find("#record pre").textContent = events
    .map(({time, name, parameters}) => `${new Date(time * 1000).toLocaleString()} ${name} ${JSON.stringify(parameters)}`)
    .join("\n");
}

function showErasure({state, dueDate}) {
  find("#state").textContent = {
    "not-scheduled": "No erasure is scheduled.",
    "scheduled": `Your data will be erased on ${dueDate}, or when you first play after that.`,
    "succeeded": "Your data has been erased.",
  }[state];
  find("#problem").textContent = "";
  find("#schedule").hidden = state !== "not-scheduled";
  find("#cancel").hidden = state !== "scheduled";
}

function showProblem() {
  find("#problem").textContent =
    "Your record cannot be reached, and nothing was changed. Open this page from the game's settings again, " +
    "and leave the game running.";
}

const askErasure = (method) => call(method, "/v1/erasure").then(showErasure, showProblem);

find("#schedule").onclick = () => askErasure("PUT");
find("#cancel").onclick = () => askErasure("DELETE");

Promise.all([call("GET", "/v1/player").then(showRecord, showProblem), askErasure("GET")]).then(() => {
  if (query.get("scrollToErasure") === "true") find("#erasure").scrollIntoView();
});
