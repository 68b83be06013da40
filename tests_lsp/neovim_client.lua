-- Neovim's own LSP client against zephrin-tool lsp: opens the script named by ZEPHRIN_SCRIPT,
-- waits for its diagnostics, changes a line the way typing does, waits for the new ones, asks
-- for completion, and writes what it saw to ZEPHRIN_OUT, one line each:
--   diag LINE COL END_COL MESSAGE   (0-based as Neovim keeps them)
--   changed LINE COL END_COL MESSAGE
--   completion LABEL...
local tool, script, out = os.getenv('ZEPHRIN_TOOL'), os.getenv('ZEPHRIN_SCRIPT'),
    os.getenv('ZEPHRIN_OUT')
local lines = {}
local function say(s) table.insert(lines, s) end
local function finish()
  local f = io.open(out, 'w')
  f:write(table.concat(lines, '\n') .. '\n')
  f:close()
  vim.cmd('qa!')
end

vim.cmd('edit ' .. vim.fn.fnameescape(script))
local buf = vim.api.nvim_get_current_buf()
local id = vim.lsp.start_client({
  name = 'zephrin', cmd = { tool, 'lsp' }, root_dir = vim.fn.fnamemodify(script, ':p:h'),
})
vim.lsp.buf_attach_client(buf, id)

local function diagnostics(tag)
  local ok = vim.wait(20000, function() return #vim.diagnostic.get(buf) > 0 end, 20)
  if not ok then say(tag .. ' none') end
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    say(string.format('%s %d %d %d %s', tag, d.lnum, d.col, d.end_col, d.message))
  end
end

diagnostics('diag')
-- Typing: the mistake on line 3 mended, a new one on line 2.
vim.api.nvim_buf_set_lines(buf, 2, 3, false, { '  TempValue0 = 1' })
vim.wait(20000, function() return #vim.diagnostic.get(buf) == 0 end, 20)
vim.api.nvim_buf_set_lines(buf, 1, 2, false, { '  Object.Valeu0 = 2' })
vim.wait(20000, function()
  local d = vim.diagnostic.get(buf)
  return #d > 0 and d[1].lnum == 1
end, 20)
for _, d in ipairs(vim.diagnostic.get(buf)) do
  say(string.format('changed %d %d %d %s', d.lnum, d.col, d.end_col, d.message))
end

vim.api.nvim_buf_set_lines(buf, 2, 3, false, { '  Player.Sp' })
local replies = vim.lsp.buf_request_sync(buf, 'textDocument/completion', {
  textDocument = { uri = vim.uri_from_bufnr(buf) }, position = { line = 2, character = 11 },
}, 20000)
local got = {}
for _, reply in pairs(replies or {}) do
  for _, item in ipairs((reply.result or {}).items or reply.result or {}) do
    table.insert(got, item.label)
  end
end
table.sort(got)
say('completion ' .. table.concat(got, ' '))
finish()
